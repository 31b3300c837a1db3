-- The alliances whose land the sample shows, round the cell the map opens on. A building stands on
-- a cell (x along world x, y along world z) and makes its alliance's land of a rectangle of cells
-- (`land`: the first and last column, the first and last row, counted from the building); it lets
-- its alliance build in that rectangle grown by `build` cells each way. An alliance's building
-- counts only when it stands where one that counts lets it build, starting from its sources. `at`
-- is when it was completed (0: only planned); where two alliances' land overlaps, the older
-- building keeps the cells.
local centre = { x = 656, y = 724 }

local function building(dx, dy, land, build, at, source)
    local x, y = centre.x + dx, centre.y + dy
    return {
        x = x,
        y = y,
        land = { x + land[1], x + land[2], y + land[3], y + land[4] },
        build = { x + land[1] - build, x + land[2] + build, y + land[3] - build, y + land[4] + build },
        at = at,
        source = source or false,
    }
end

local function square(dx, dy, reach, build, at, source)
    return building(dx, dy, { -reach, reach, -reach, reach }, build, at, source)
end

-- The map opens on the corner where four alliances' land nearly meets; the far level shows it all.
return {
    centre = centre,
    alliances = {
        {
            -- Four halls round an empty courtyard, north-west of the corner: the land has a hole.
            -- The south hall is selected.
            id = 101,
            name = "Azure Order",
            colour = { 0.2, 0.55, 1, 1 },
            buildings = {
                building(-7, 2, { -6, 6, -1, 1 }, 4, 1000, true),
                building(-2, 7, { -1, 1, -3, 3 }, 4, 1010),
                building(-7, 12, { -6, 6, -1, 1 }, 4, 1020),
                building(-12, 7, { -1, 1, -3, 3 }, 4, 1030),
            },
            selected = { dx = -7, dy = 2 },
        },
        {
            -- A keep north-east of the corner, with a tower planned south of it.
            id = 102,
            name = "Crimson Pact",
            colour = { 0.95, 0.25, 0.2, 1 },
            buildings = {
                square(4, 4, 3, 4, 900, true),
                square(3, -3, 2, 0, 0),
            },
        },
        {
            -- A fort in the south-west, with an outpost too far from it to count by the corner, and
            -- a camp planned out of its reach in the south-east.
            id = 103,
            name = "Golden Host",
            colour = { 1, 0.78, 0.15, 1 },
            buildings = {
                square(-13, -9, 3, 4, 800, true),
                square(-3, -3, 2, 0, 1200),
                square(9, -4, 2, 0, 0),
            },
        },
    },
}
