-- How every computer opponent chooses the transition it aims for. Each judoka's script sets his
-- manner, then includes this file:
--     PreferredButtons  the information bits of the attack buttons he prefers, in the order he
--                       tries them (7 arm, 8 hip, 9 leg)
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

-- The decisions taken in the hold since the last attack, and the attacks made.
HoldingDecisionCount = 0
AttackCount = 0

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

-- In the hold: once every AttackEvery decisions, an attack on a preferred button, each attack
-- starting one button further along the list; nil to wait.
function ChooseAttack(transitions, count)
    HoldingDecisionCount = HoldingDecisionCount + 1
    if HoldingDecisionCount < AttackEvery then
        return nil
    end
    local button_count = 0
    while PreferredButtons[button_count + 1] ~= nil do
        button_count = button_count + 1
    end
    for offset = 0, button_count - 1 do
        local button = PreferredButtons[(AttackCount + offset) % button_count + 1]
        local transition = FindTransitionWithBit(transitions, count, button)
        if transition ~= nil then
            HoldingDecisionCount = 0
            AttackCount = AttackCount + 1
            return transition
        end
    end
    return nil
end

-- In an attempt: the throw when it is the player's own, finished at the timing of his skill at
-- the running AI level; nil in the other's attempt.
function ChooseFinish(state, transitions, count)
    local transition = FindTransitionWithBit(transitions, count, THROWING_TECHNIQUE_BIT)
    if transition == nil then
        return nil
    end
    local level = state:GetAIStrength()
    if level < 1 then
        level = 1
    elseif level > 4 then
        level = 4
    end
    transition:SetAIQualityTiming(TimingSkill[level])
    return transition
end

-- Called by the controller with the pair's state and the player it drives (0 or 1).
function GetTransition(state, player)
    local transitions, count = GetOwnTransitions(state, player)
    if state:IsHolding() then
        return ChooseAttack(transitions, count)
    end
    if FINISHING_STATE_TYPES[state:GetStateType()] then
        return ChooseFinish(state, transitions, count)
    end
    return nil
end
