-- The master database shipped with the game: the fish kinds, their aquarium and stall
-- parameters, the stall reward ranges and the shop items. The rows live in the CSV file of
-- each table (same name, columns in table order); build.sql loads them.
--
-- Conventions the game relies on:
--   * row i (0-based, in id order) of mst_fish is kind 200 + i, of mst_ex_fish kind 10200 + i;
--     `number` is the kind number; row 1 (kind 201) is the fish the cat spoiled.
--   * mst_aquarium_fish / mst_ex_aquarium_fish are row for row parallel to the fish tables.
--   * sell_group is the id of an mst_sell row; rewards are drawn from min (included) to max (excluded).
--   * shop rows: row i is item number i (item code = category * 100 + i); the dog house, water
--     filter and pump of level 0 are owned from the first run and cost nothing. The Ex decorations
--     are never sold (aquarium achievements give them), so they cost nothing either.
--   * mst_water_filter has at most 21 rows and mst_pomp at most 25: the current level indexes the
--     fixed rate tables of the loader without a bound.
--
-- How the figures were chosen:
--   * a kind's coins follow its availability, the sum of its lottery weights over the 21 filter
--     levels: about 20 * (113 / availability)^0.67, rounded to two figures (rarer pays more).
--     Kind 200 pays 10 and the spoiled kind 2.
--   * with about 40 catches an hour, filter level L costs (1 + L / 2) hours of the income at
--     level L - 1; a dog house costs 0.8 and a pump 0.6 of the filter cost at the same stage.
--   * aquarium values scale with the same rarity: longer growth and sale times, better ranks,
--     more food to rank up, a higher stall group.

CREATE TABLE mst_fish (
    id INTEGER PRIMARY KEY, number INTEGER, coin INTEGER,
    name_jp TEXT, name_us TEXT, description_jp TEXT, description_us TEXT);
CREATE TABLE mst_ex_fish (
    id INTEGER PRIMARY KEY, number INTEGER, coin INTEGER,
    name_jp TEXT, name_us TEXT, description_jp TEXT, description_us TEXT);

CREATE TABLE mst_aquarium_fish (
    id INTEGER PRIMARY KEY, number INTEGER, name_jp TEXT, name_us TEXT,
    sell_prob INTEGER, sell_time INTEGER,
    rank_c INTEGER, rank_b INTEGER, rank_a INTEGER, rank_s INTEGER,
    coin_prob INTEGER, asset_prob INTEGER, sell_group INTEGER,
    exp_c INTEGER, exp_b INTEGER, exp_a INTEGER,
    fin_time INTEGER, bye_price INTEGER, short_asset INTEGER);
CREATE TABLE mst_ex_aquarium_fish (
    id INTEGER PRIMARY KEY, number INTEGER, name_jp TEXT, name_us TEXT,
    sell_prob INTEGER, sell_time INTEGER,
    rank_c INTEGER, rank_b INTEGER, rank_a INTEGER, rank_s INTEGER,
    coin_prob INTEGER, asset_prob INTEGER, sell_group INTEGER,
    exp_c INTEGER, exp_b INTEGER, exp_a INTEGER,
    fin_time INTEGER, bye_price INTEGER, short_asset INTEGER);

CREATE TABLE mst_sell (
    id INTEGER PRIMARY KEY, coin_max INTEGER, coin_min INTEGER,
    asset_max INTEGER, asset_min INTEGER, asset2_max INTEGER, asset2_min INTEGER);

CREATE TABLE mst_doghouse (
    id INTEGER PRIMARY KEY, number INTEGER, cost INTEGER, name_jp TEXT, name_us TEXT, cat_time TEXT);
CREATE TABLE mst_water_filter (
    id INTEGER PRIMARY KEY, number INTEGER, cost INTEGER, name_jp TEXT, name_us TEXT);
CREATE TABLE mst_pomp (
    id INTEGER PRIMARY KEY, number INTEGER, cost INTEGER, name_jp TEXT, name_us TEXT, wait_time TEXT);
CREATE TABLE mst_decoration (
    id INTEGER PRIMARY KEY, number INTEGER, cost INTEGER, name_jp TEXT, name_us TEXT);
CREATE TABLE mst_ex_decoration (
    id INTEGER PRIMARY KEY, number INTEGER, cost INTEGER, name_jp TEXT, name_us TEXT);
CREATE TABLE mst_aquarium_decoration (
    id INTEGER PRIMARY KEY, number INTEGER, cost INTEGER, name_jp TEXT, name_us TEXT,
    parameter1 INTEGER, parameter2 INTEGER, parameter3 INTEGER);

-- Queried by the holder but read by no screen.
CREATE TABLE mst_cat (
    id INTEGER PRIMARY KEY, name TEXT, name_en TEXT, image_id INTEGER, stage_no INTEGER,
    condition_patterns1 INTEGER, condition_patterns1_value INTEGER,
    condition_patterns2 INTEGER, condition_patterns2_value INTEGER,
    condition_patterns3 INTEGER, condition_patterns3_value INTEGER,
    description TEXT, description_en TEXT);
CREATE TABLE mst_level (
    id INTEGER PRIMARY KEY, star INTEGER, item_type INTEGER, item_num INTEGER);
