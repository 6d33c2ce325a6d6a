-- How every computer opponent chooses the transition it aims for. Each judoka's script sets his
-- manner, then includes this file:
--     PreferredButtons  the information bits of the attack buttons he prefers, in the order he
--                       tries them (7 arm, 8 hip, 9 leg)
--     PreferredSetUps   the information bits of the moves he sets his entries up with, in the
--                       order he uses them (1 push, 0 pull, 2 turn); empty when he enters
--                       straight out of the hold
--     AttackEvery       he attacks on one decision in this many while the pair holds (plus
--                       HOLD_PATIENCE below at the easy levels)
--     TimingSkill       per AI level 1 to 4, the timing quality (0 to 1) he waits for before he
--                       finishes a throw
-- At AI levels 3 and 4 he also answers the other's attempts: the counter whose technique he
-- weights most (the first of equals), else the dodge, at the timing of his skill; at level 3 the
-- first attempt of every two, at level 4 each one. A judoka who weights a ground technique enters
-- the ground wherever the graph offers it: in his attacks, as many turns of them as his weight
-- for it, out of the move his ground attack starts with, and out of the other's attempt.
-- The choice draws no random number: with the controller's delays, drawn from the engine's
-- seeded generator, a bout plays the same way again.

-- The filtered table of the transitions whose target is led by player one or by nobody; the
-- next one is player two's.
PLAYER_ONE_CONDITION_TABLE = 17
-- The bits of a transition that throws, that locks, that counters and that dodges.
THROWING_TECHNIQUE_BIT = 4
LOCK_BIT = 10
COUNTER_BIT = 11
DODGE_BIT = 12
-- The attempt states, where the thrower finishes or gives up and the other may answer.
FINISHING_STATE_TYPES = { [5] = true, [7] = true }
-- The ground, where the match plays the duel.
GROUND_STATE_TYPE = 9
-- The states where nothing is pressed: a score, a throw and the ground.
SETTLED_STATE_TYPES = { [3] = true, [8] = true, [9] = true }
-- Per AI level, he answers one attempt of the other in this many, from the first; never at the
-- levels left out.
ANSWER_EVERY = { [3] = 2, [4] = 1 }
-- Per AI level, the decisions in the hold he lets pass before each attack beyond his own
-- AttackEvery: at the easy levels the other has the time to see the bars and open first.
HOLD_PATIENCE = { [1] = 2, [2] = 1, [3] = 0, [4] = 0 }
-- The technique bonus the engine gives per point of a judoka's weight for the technique.
BONUS_PER_WEIGHT = 0.05

-- The decisions taken in the hold since the last attack, the attacks made out of the hold, the
-- entries made and the set-ups; whether his last attack took a turn of the ground through a
-- first step of its own (a move, out of which he goes down next).
HoldingDecisionCount = 0
HoldingAttackCount = 0
AttackCount = 0
SetUpCount = 0
ItGoesToTheGround = false
-- The other's attempts met, the state of the last decision and whether the attempt in it is
-- answered.
MetAttemptCount = 0
LastState = nil
ItAnswersThisAttempt = false

-- The transitions of the state that lead to a state of the player or of nobody, in table order,
-- and their count: the engine's table of them, read and never changed, which the next call for
-- the state brings up to date.
function GetOwnTransitions(state, player)
    return state:GetFilteredTransitions(PLAYER_ONE_CONDITION_TABLE + player, player)
end

-- The first transition that has the bit, nil when none has.
function FindTransitionWithBit(transitions, count, bit)
    for index = 1, count do
        if transitions[index]:GetProperty(bit) then
            return transitions[index]
        end
    end
    return nil
end

-- Of the transitions that have the bit, the one after the given number of earlier choices, going
-- round them in table order (the two turns in turn); nil when none has.
function FindTransitionWithBitInTurn(transitions, count, bit, earlier)
    local matches = {}
    local match_count = 0
    for index = 1, count do
        if transitions[index]:GetProperty(bit) then
            match_count = match_count + 1
            matches[match_count] = transitions[index]
        end
    end
    if match_count == 0 then
        return nil
    end
    return matches[earlier % match_count + 1]
end

-- The number of items of a list.
function CountItems(list)
    local item_count = 0
    while list ~= nil and list[item_count + 1] ~= nil do
        item_count = item_count + 1
    end
    return item_count
end

-- The running AI level, kept within 1 to 4.
function GetLevel(state)
    local level = state:GetAIStrength()
    if level < 1 then
        return 1
    elseif level > 4 then
        return 4
    end
    return level
end

-- Tells whether the state is on the ground.
function IsGroundState(state)
    return state ~= nil and state:GetStateType() == GROUND_STATE_TYPE
end

-- The step into the ground that the transition opens: itself when it leads there, else the first
-- transition of the player out of its target that does, else itself when it is a lock; nil when
-- it opens none.
function GetGroundStep(transition, player)
    local target = transition:GetTargetState()
    if IsGroundState(target) then
        return transition
    end
    if target ~= nil then
        local next_transitions, next_count = GetOwnTransitions(target, player)
        for index = 1, next_count do
            if IsGroundState(next_transitions[index]:GetTargetState()) then
                return next_transitions[index]
            end
        end
    end
    if transition:GetProperty(LOCK_BIT) then
        return transition
    end
    return nil
end

-- The bonus of the player for the technique of the transition: for a step into the ground, the
-- duel's technique (the step itself keeps none when it leaves a move).
function GetTechniqueBonus(transition, player)
    local target = transition:GetTargetState()
    if IsGroundState(target) then
        return target:GetTechniqueBonus(player)
    end
    return transition:GetTechniqueBonus(player)
end

-- Of the transitions that weigh gives a weighed transition for (the one whose technique weight
-- counts; nil leaves the transition out), the one he weights most, the first of equals, and that
-- weight; nil and 0 when weigh takes none.
function FindMostWeighted(player, transitions, count, weigh)
    local best = nil
    local best_bonus = 0
    for index = 1, count do
        local weighed = weigh(transitions[index])
        if weighed ~= nil then
            local bonus = GetTechniqueBonus(weighed, player)
            if best == nil or bonus > best_bonus then
                best = transitions[index]
                best_bonus = bonus
            end
        end
    end
    return best, best_bonus
end

-- Of the entries into the ground, the one whose ground technique he weights most (the first of
-- equals) and that weight; nil when he weights none of them.
function FindGroundEntry(player, transitions, count)
    local entry, entry_bonus = FindMostWeighted(player, transitions, count, function(transition)
        return GetGroundStep(transition, player)
    end)
    if entry_bonus <= 0 then
        return nil, 0
    end
    return entry, entry_bonus
end

-- The first entry on the button (its bit) that stays on its feet, nil when none.
function FindEntryOnButton(player, transitions, count, button)
    for index = 1, count do
        local transition = transitions[index]
        if transition:GetProperty(button) and GetGroundStep(transition, player) == nil then
            return transition
        end
    end
    return nil
end

-- The number of turns of a round of attacks that go to the ground: his weight for the ground
-- technique of the bonus, at least one.
function GetGroundTurnCount(ground_bonus)
    return math.max(1, math.floor(ground_bonus / BONUS_PER_WEIGHT + 0.5))
end

-- Tells whether the turn (0 to turn_count - 1) of a round goes to the ground, the ground's turns
-- spread evenly through the round from its first; the second answer is the number of turns of
-- the round before it that go to the ground.
function IsGroundTurn(turn, turn_count, ground_turn_count)
    local earlier = 0
    for previous = 0, turn - 1 do
        if (previous * ground_turn_count) % turn_count < ground_turn_count then
            earlier = earlier + 1
        end
    end
    return (turn * ground_turn_count) % turn_count < ground_turn_count, earlier
end

-- His attacks go round a round of turns: one per preferred button, in their order, and, when the
-- state offers a ground entry he weights, as many for the ground as his weight for its technique,
-- spread among them from the first. The entry of the turn after the last attack's, or of the next
-- turn that has one; nil when none has.
function ChooseEntry(player, transitions, count)
    local ground, ground_bonus = FindGroundEntry(player, transitions, count)
    local button_count = CountItems(PreferredButtons)
    local ground_turn_count = 0
    if ground ~= nil then
        ground_turn_count = GetGroundTurnCount(ground_bonus)
    end
    local turn_count = button_count + ground_turn_count
    for offset = 0, turn_count - 1 do
        local it_is_ground, earlier_ground = IsGroundTurn((AttackCount + offset) % turn_count, turn_count,
            ground_turn_count)
        local transition = ground
        if not it_is_ground then
            local button = (AttackCount + offset) % turn_count - earlier_ground + 1
            transition = FindEntryOnButton(player, transitions, count, PreferredButtons[button])
        end
        if transition ~= nil then
            AttackCount = AttackCount + 1
            ItGoesToTheGround = it_is_ground and not rawequal(GetGroundStep(transition, player), transition)
            return transition
        end
    end
    return nil
end

-- In the hold: once every AttackEvery decisions, and HOLD_PATIENCE more at the easy levels, an
-- attack. A judoka with set-ups prepares every second attack with the next of them, whose move
-- leads to the entry (a set-up of two moves, the turns, takes each in turn); the others enter at
-- once on a preferred button. nil to wait.
function ChooseAttack(state, player, transitions, count)
    HoldingDecisionCount = HoldingDecisionCount + 1
    if HoldingDecisionCount < AttackEvery + HOLD_PATIENCE[GetLevel(state)] then
        return nil
    end
    local set_up_count = CountItems(PreferredSetUps)
    if set_up_count > 0 and HoldingAttackCount % 2 == 1 then
        local set_up = FindTransitionWithBitInTurn(transitions, count, PreferredSetUps[SetUpCount % set_up_count + 1],
            math.floor(SetUpCount / set_up_count))
        if set_up ~= nil then
            HoldingDecisionCount = 0
            HoldingAttackCount = HoldingAttackCount + 1
            SetUpCount = SetUpCount + 1
            return set_up
        end
    end
    local entry = ChooseEntry(player, transitions, count)
    if entry ~= nil then
        HoldingDecisionCount = 0
        HoldingAttackCount = HoldingAttackCount + 1
    end
    return entry
end

-- In its own attempt: of the finishes (the throws and the steps into the ground), the one whose
-- technique he weights most (the first of equals), at the timing of his skill at the running AI
-- level; nil without one.
function ChooseFinish(state, player, transitions, count)
    local finish = FindMostWeighted(player, transitions, count, function(transition)
        if transition:GetProperty(THROWING_TECHNIQUE_BIT) or IsGroundState(transition:GetTargetState()) then
            return transition
        end
        return nil
    end)
    if finish == nil then
        return nil
    end
    finish:SetAIQualityTiming(TimingSkill[GetLevel(state)])
    return finish
end

-- In the other's attempt, first seen when new: when his level answers this attempt, the counter
-- he weights most (the first of equals) if he weights one, or a ground entry he weights more,
-- else the dodge, else (without a dodge) the counter all the same; otherwise only a ground entry
-- he weights. At the timing of his skill; nil for none.
function ChooseAnswer(state, player, transitions, count, it_is_new)
    local level = GetLevel(state)
    if it_is_new then
        MetAttemptCount = MetAttemptCount + 1
        local every = ANSWER_EVERY[level]
        ItAnswersThisAttempt = every ~= nil and (MetAttemptCount - 1) % every == 0
    end
    local answer = nil
    local answer_bonus = 0
    local counter = nil
    if ItAnswersThisAttempt then
        counter, answer_bonus = FindMostWeighted(player, transitions, count, function(transition)
            if transition:GetProperty(COUNTER_BIT) then
                return transition
            end
            return nil
        end)
        -- Only a counter he weights comes before the dodge.
        if answer_bonus > 0 then
            answer = counter
        end
    end
    local ground, ground_bonus = FindGroundEntry(player, transitions, count)
    if ground ~= nil and (answer == nil or ground_bonus > answer_bonus) then
        answer = ground
    end
    if answer == nil and ItAnswersThisAttempt then
        answer = FindTransitionWithBit(transitions, count, DODGE_BIT) or counter
    end
    if answer == nil then
        return nil
    end
    answer:SetAIQualityTiming(TimingSkill[level])
    return answer
end

-- Called by the controller with the pair's state and the player it drives (0 or 1).
function GetTransition(state, player)
    local it_is_new = not rawequal(state, LastState)
    LastState = state
    local it_goes_to_the_ground = ItGoesToTheGround
    ItGoesToTheGround = false
    local transitions, count = GetOwnTransitions(state, player)
    if state:IsHolding() then
        return ChooseAttack(state, player, transitions, count)
    end
    local state_type = state:GetStateType()
    if FINISHING_STATE_TYPES[state_type] then
        -- His own attempt gives him throws, the other's answers.
        if FindTransitionWithBit(transitions, count, THROWING_TECHNIQUE_BIT) == nil and
            (FindTransitionWithBit(transitions, count, COUNTER_BIT) ~= nil or
            FindTransitionWithBit(transitions, count, DODGE_BIT) ~= nil) then
            return ChooseAnswer(state, player, transitions, count, it_is_new)
        end
        return ChooseFinish(state, player, transitions, count)
    end
    if SETTLED_STATE_TYPES[state_type] then
        return nil
    end
    -- In a move or another state of his: the ground when his attack started for it, else an entry
    -- out of it on a preferred button or into the ground (only his own states lead to his entries).
    if it_goes_to_the_ground then
        local ground = FindGroundEntry(player, transitions, count)
        if ground ~= nil then
            return ground
        end
    end
    return ChooseEntry(player, transitions, count)
end
