-- The parts every turn-based explanation screen is built of: the in-bout HUD's elements that a
-- frame can surround, the title, the explanation with an arrow to each frame, the last action's
-- text, and the messages at the foot. Coordinates are those of the 640 x 480 screen, y down.

#define CENTRE_X 320
#define HIGH_TITLE_Y 100
#define TEXT_Y 205
#define ACTION_Y 235
#define HOW_Y 252
#define LOW_TITLE_Y 270
#define FOOT_Y 470
#define TEXT_MINIMUM_X 250
#define TEXT_MAXIMUM_X 390

-- The entries of the frames' element extents: player one's elements, which the frames mirror
-- for player two, then the middle of the screen, then player two's own.
NAME_ENTRY = 0
STAMINA_ENTRY = 1
SCORE_ENTRY = 2
PENALTY_ENTRY = 3
SCORE_BAR_ENTRY = 4
TIME_ENTRY = 5
REFEREE_ENTRY = 6
TOTAL_SCORE_ENTRY = 7
CUE_TARGET_ENTRY = 8
CUE_ROW_ENTRY = 9
ROUND_ENTRY = 10
PARTNER_SCORE_ENTRY = 11
PARTNER_PENALTY_ENTRY = 12

ELEMENT_EXTENTS = {
    [NAME_ENTRY] = {20, 12, 210, 32},
    [STAMINA_ENTRY] = {20, 34, 286, 40},
    [SCORE_ENTRY] = {14, 44, 160, 66},
    [PENALTY_ENTRY] = {164, 44, 290, 66},
    [SCORE_BAR_ENTRY] = {8, 110, 36, 330},
    [TIME_ENTRY] = {282, 6, 358, 50},
    [REFEREE_ENTRY] = {160, 106, 480, 144},
    [TOTAL_SCORE_ENTRY] = {150, 258, 490, 304},
    [CUE_TARGET_ENTRY] = {260, 332, 292, 364},
    [CUE_ROW_ENTRY] = {44, 332, 292, 364},
    [ROUND_ENTRY] = {210, 12, 286, 32},
    [PARTNER_SCORE_ENTRY] = {350, 44, 496, 66},
    [PARTNER_PENALTY_ENTRY] = {500, 44, 626, 66},
}

-- A part of the HUD to frame: an entry of the element extents, mirrored for player 1; or an
-- entry of the cues' rows (0 to 2 player one's, 3 to 5 player two's, mirrored).
function Hud(entry, player)
    return {Entry = entry, Player = player or 0}
end

function CueRow(row)
    return {Entry = CUE_ROW_ENTRY, Row = row}
end

function CueTarget(row)
    return {Entry = CUE_TARGET_ENTRY, Row = row}
end

-- The centre x of the part on the screen.
function PartCentreX(part)
    local extent = ELEMENT_EXTENTS[part.Entry]
    local centre = (extent[1] + extent[3]) / 2
    if part.Player == 1 or (part.Row and part.Row >= 3) then
        centre = 640 - centre
    end
    return centre
end

-- The groups of parts framed most often.
PLAYER_CUES = {CueRow(0), CueRow(1), CueRow(2)}
PARTNER_CUES = {CueRow(3), CueRow(4), CueRow(5)}

-- Stores the element extents for every frame.
function SetElementExtents(panel)
    local frame = panel:GetFreeFramedPanel()
    for entry, extent in pairs(ELEMENT_EXTENTS) do
        frame:SetExtentAtIndex(entry, extent[1], extent[2], extent[3], extent[4])
    end
end

-- A text of the label, placed by the middle of its bottom edge.
function ShowText(panel, label, x, y)
    local text = panel:GetFreeTextBox()
    text:SetCenterBottomPosition(x, y)
    text:SetLabel(label)
    return text
end

-- A frame around every part of the group.
function FrameGroup(panel, group)
    local frame = panel:GetFreeFramedPanel()
    for _, part in ipairs(group) do
        if part.Row then
            frame:AddElementAtCueIndex(part.Entry, part.Row)
        else
            frame:AddElementAtPlayerIndex(part.Entry, part.Player)
        end
    end
    return frame
end

-- A screen: one frame per group of parts (the first one blinking), the explanation below the
-- HUD's top, the last action of player one or what to do under it when asked, an arrow to each
-- frame from the texts, the title on the side the arrows leave free (below the explanation when
-- the first frame is above it), and the screen that follows when one is named.
function Screen(title, text, groups, next_screen, it_shows_action, how)
    return function(panel)
        local title_y = HIGH_TITLE_Y
        if groups[1] and ELEMENT_EXTENTS[groups[1][1].Entry][2] < TEXT_Y then
            title_y = LOW_TITLE_Y
        end
        ShowText(panel, title, CENTRE_X, title_y)
        local frames = {}
        for index, group in ipairs(groups) do
            frames[index] = FrameGroup(panel, group)
        end
        local x = CENTRE_X
        if frames[1] then
            x = math.max(TEXT_MINIMUM_X, math.min(TEXT_MAXIMUM_X, PartCentreX(groups[1][1])))
        end
        local explanation = ShowText(panel, text, x, TEXT_Y)
        local lowest = explanation
        if it_shows_action then
            lowest = panel:GetFreeTextBox()
            lowest:SetCenterBottomPosition(x, ACTION_Y)
            panel:SetLastPlayerActionText(lowest, 0)
        elseif how then
            lowest = ShowText(panel, how, x, HOW_Y)
        end
        -- An arrow down to a frame below the texts leaves from the lowest one, so that it crosses
        -- none of them; an arrow up leaves from the explanation's top.
        for index, frame in ipairs(frames) do
            local source = explanation
            if ELEMENT_EXTENTS[groups[index][1].Entry][2] > TEXT_Y then
                source = lowest
            end
            panel:GetFreeArrow():SnapFramedPanelFromTextBox(frame, source)
        end
        if frames[1] then
            panel:AddBlinkingControl(frames[1])
        end
        if next_screen then
            panel:SetNextPanelName(next_screen)
        end
    end
end

-- The messages at the foot: the next explanation always, and going back to the bout when the
-- explanation waits for the player.
function ShowNextMessage(panel)
    FootText = ShowText(panel, "TB_NEXT_HINT", CENTRE_X, FOOT_Y)
end

function ShowRestartMessage(panel)
    if FootText then
        FootText:SetLabel("TB_NEXT_OR_RESUME_HINT")
    else
        ShowText(panel, "TB_NEXT_OR_RESUME_HINT", CENTRE_X, FOOT_Y)
    end
end
