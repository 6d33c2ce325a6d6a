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
-- The choice draws no random number: with the controller's delays, drawn from the engine's
-- seeded generator, a bout plays the same way again.

-- The filtered table of the transitions whose target is led by player one or by nobody; the
-- next one is player two's.
PLAYER_ONE_CONDITION_TABLE = 17
-- The bit of a transition that throws.
THROWING_TECHNIQUE_BIT = 4
-- The attempt states, where the thrower finishes or gives up.
FINISHING_STATE_TYPES = { [5] = true, [7] = true }
-- The moves, where a set-up waits for its entry.
MOVE_STATE_TYPE = 4

-- The decisions taken in the hold since the last attack, the attacks made out of the hold, the
-- entries made and the set-ups.
HoldingDecisionCount = 0
HoldingAttackCount = 0
AttackCount = 0
SetUpCount = 0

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

-- The entry on the first preferred button that has one, starting one button further along the
-- list with each attack; nil when none has.
function ChooseEntry(transitions, count)
    local button_count = CountItems(PreferredButtons)
    for offset = 0, button_count - 1 do
        local button = PreferredButtons[(AttackCount + offset) % button_count + 1]
        local transition = FindTransitionWithBit(transitions, count, button)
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
function ChooseAttack(transitions, count)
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
    local entry = ChooseEntry(transitions, count)
    if entry ~= nil then
        HoldingDecisionCount = 0
        HoldingAttackCount = HoldingAttackCount + 1
    end
    return entry
end

-- In its own attempt: of the finishes, the one whose technique he weights most (the first of
-- equals), at the timing of his skill at the running AI level; nil in the other's attempt.
function ChooseFinish(state, player, transitions, count)
    local finish = nil
    local finish_bonus = 0
    for index = 1, count do
        local transition = transitions[index]
        if transition:GetProperty(THROWING_TECHNIQUE_BIT) then
            local bonus = transition:GetTechniqueBonus(player)
            if finish == nil or bonus > finish_bonus then
                finish = transition
                finish_bonus = bonus
            end
        end
    end
    if finish == nil then
        return nil
    end
    local level = state:GetAIStrength()
    if level < 1 then
        level = 1
    elseif level > 4 then
        level = 4
    end
    finish:SetAIQualityTiming(TimingSkill[level])
    return finish
end

-- Called by the controller with the pair's state and the player it drives (0 or 1).
function GetTransition(state, player)
    local transitions, count = GetOwnTransitions(state, player)
    if state:IsHolding() then
        return ChooseAttack(transitions, count)
    end
    if FINISHING_STATE_TYPES[state:GetStateType()] then
        return ChooseFinish(state, player, transitions, count)
    end
    -- In a move: the entry it set up, when the move has one on a preferred button (only his own
    -- moves lead to his entries).
    if state:GetStateType() == MOVE_STATE_TYPE then
        return ChooseEntry(transitions, count)
    end
    return nil
end
