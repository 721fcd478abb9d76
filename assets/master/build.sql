-- Run from this folder: sqlite3 -bail <output> ".read build.sql"
.read schema.sql
.mode csv
.import --skip 1 mst_fish.csv mst_fish
.import --skip 1 mst_ex_fish.csv mst_ex_fish
.import --skip 1 mst_aquarium_fish.csv mst_aquarium_fish
.import --skip 1 mst_ex_aquarium_fish.csv mst_ex_aquarium_fish
.import --skip 1 mst_sell.csv mst_sell
.import --skip 1 mst_doghouse.csv mst_doghouse
.import --skip 1 mst_water_filter.csv mst_water_filter
.import --skip 1 mst_pomp.csv mst_pomp
.import --skip 1 mst_decoration.csv mst_decoration
.import --skip 1 mst_ex_decoration.csv mst_ex_decoration
.import --skip 1 mst_aquarium_decoration.csv mst_aquarium_decoration
.import --skip 1 mst_cat.csv mst_cat
.import --skip 1 mst_level.csv mst_level
