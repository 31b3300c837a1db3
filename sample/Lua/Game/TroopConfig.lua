-- The troops' configuration: the model of every soldier and hero kind, the attack effects, and the
-- templates of the world map's troops. The server names kinds by these ids.
return {
    -- Formation 1: heroes in front, up to two rows of five soldiers behind them.
    formation = { index = 1, path = "Map/Troop/Column" },
    marchLine = "Map/Troop/MarchLine",
    camp = "Map/Troop/Camp",
    -- The baked GPU-skinned soldier, two units tall as it was baked.
    skinned = { path = "skinning/soldier_unit", scale = 0.25 },

    soldiers = {
        [101] = { name = "spearmen", path = "Map/Troop/Spearman", soldierType = 1 },
        [102] = { name = "archers", path = "Map/Troop/Archer", soldierType = 2 },
    },
    heroes = {
        [201] = { name = "commander", path = "Map/Troop/Hero", soldierType = 0 },
    },
    -- Sparks at the model's child "hand": the soldiers' stay where they were struck, the hero's
    -- follow the blade.
    effects = {
        [301] = { path = "Map/Troop/Spark", pointName = "hand", follow = false, duration = 0.6 },
        [302] = { path = "Map/Troop/HeroSpark", pointName = "hand", follow = true, duration = 0.6 },
    },
}
