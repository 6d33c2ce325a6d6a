-- How every computer opponent chooses the transition it aims for. Each judoka's script sets his
-- manner, then includes this file:
--     PreferredButtons  the information bits of the attack buttons he prefers, in the order he
--                       tries them (7 arm, 8 hip, 9 leg)
--     PreferredSetUps   the information bits of the moves he sets his entries up with, in the
--                       order he uses them (1 push, 0 pull, 2 turn); empty when he enters
--                       straight out of the hold
--     AttackEvery       he attacks on one decision in this many while the pair holds
--     TimingSkill       per AI level 1 to 4, the timing quality (0 to 1) he waits for before he
--                       finishes a throw
-- At AI levels 3 and 4 he also answers the other's attempts: the counter whose technique he
-- weights most (the first of equals), else the dodge, at the timing of his skill; at level 3 the
-- first attempt of every two, at level 4 each one. A judoka who weights a ground technique enters
-- the ground wherever the graph offers it: in the turn of his attacks, out of a move of his, and
-- out of the other's attempt.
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

-- The decisions taken in the hold since the last attack, the attacks made out of the hold, the
-- entries made and the set-ups.
HoldingDecisionCount = 0
HoldingAttackCount = 0
AttackCount = 0
SetUpCount = 0
-- The other's attempts met, the state of the last decision and whether the attempt in it is
-- answered.
MetAttemptCount = 0
LastState = nil
ItAnswersThisAttempt = false

-- The transitions of the state that lead to a state of the player or of nobody, in table order.
function GetOwnTransitions(state, player)
    local links = state:GetFilteredTable(PLAYER_ONE_CONDITION_TABLE + player)
    local transitions = {}
    local count = 0
    for index = 0, links:GetItemCount() - 1 do
        local link = links:GetItemAtIndex(index)
        if not link:IsNull() then
            count = count + 1
            transitions[count] = link:GetValue()
        end
    end
    return transitions, count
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

-- Of the transitions that weigh gives a weighed transition for (the one whose technique weight
-- counts; nil leaves the transition out), the one he weights most, the first of equals, and that
-- weight; nil and 0 when weigh takes none.
function FindMostWeighted(player, transitions, count, weigh)
    local best = nil
    local best_bonus = 0
    for index = 1, count do
        local weighed = weigh(transitions[index])
        if weighed ~= nil then
            local bonus = weighed:GetTechniqueBonus(player)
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

-- The entry on the first preferred button that has one, starting one button further along the
-- list with each attack; when the state offers a ground entry he weights, the ground takes its
-- turn after his buttons. nil when none has.
function ChooseEntry(player, transitions, count)
    local ground = FindGroundEntry(player, transitions, count)
    local button_count = CountItems(PreferredButtons)
    local choice_count = button_count
    if ground ~= nil then
        choice_count = button_count + 1
    end
    for offset = 0, choice_count - 1 do
        local choice = (AttackCount + offset) % choice_count + 1
        local transition = ground
        if choice <= button_count then
            transition = FindEntryOnButton(player, transitions, count, PreferredButtons[choice])
        end
        if transition ~= nil then
            AttackCount = AttackCount + 1
            return transition
        end
    end
    return nil
end

-- In the hold: once every AttackEvery decisions, an attack. A judoka with set-ups prepares every
-- second attack with the next of them, whose move leads to the entry (a set-up of two moves, the
-- turns, takes each in turn); the others enter at once on a preferred button. nil to wait.
function ChooseAttack(player, transitions, count)
    HoldingDecisionCount = HoldingDecisionCount + 1
    if HoldingDecisionCount < AttackEvery then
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
    local transitions, count = GetOwnTransitions(state, player)
    if state:IsHolding() then
        return ChooseAttack(player, transitions, count)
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
    -- In a move or another state of his: an entry out of it on a preferred button or into the
    -- ground (only his own states lead to his entries).
    return ChooseEntry(player, transitions, count)
end
