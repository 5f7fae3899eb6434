-- The script host demo: a batch of requires over two frames, a SQLite database, JSON both ways and a
-- delayed call that ends the run.
--   vantor script samples/scripts/demo.lua --frames 300
local PLua = Vantor.PLua
local sqlite3 = require("lsqlite3")
local cjson = require("cjson")

print("demo: script host running " .. _VERSION)

-- SQLite: a table, a prepared insert with bound values, a query by column name.
local db = assert(sqlite3.open_memory())
assert(db:exec("CREATE TABLE heroes(name TEXT, level INTEGER)") == sqlite3.OK)
local insert = assert(db:prepare("INSERT INTO heroes(name, level) VALUES (?, ?)"))
for _, hero in ipairs({{"Ann", 3}, {"Bob", 5}, {"Cyd", 4}}) do
  insert:bind_values(hero[1], hero[2])
  assert(insert:step() == sqlite3.DONE)
  insert:reset()
end
insert:finalize()
local heroes = {}
for row in db:nrows("SELECT name, level FROM heroes ORDER BY level DESC") do
  heroes[#heroes + 1] = row
end
db:close()
print("demo: lsqlite3 stored " .. #heroes .. " heroes, strongest " .. heroes[1].name)

-- cjson: the rows out as JSON and back.
local text = cjson.encode({heroes = heroes})
local back = cjson.decode(text)
print("demo: cjson round trip of " .. #text .. " bytes gives " .. #back.heroes .. " heroes, first " ..
      back.heroes[1].name .. " level " .. back.heroes[1].level)

-- A batch: the first item this frame, the second after "eof" in the next, then the completion.
PLua.MultipleRequires({
  "print('demo: MultipleRequires item 1 (this frame)')",
  "eof",
  "print('demo: MultipleRequires item 2 (next frame)')",
}, function()
  print("demo: MultipleRequires done; delaying 0.5 s")
  PLua.Delay(function(word)
    print("demo: PLua.Delay called back with '" .. word .. "'; exiting")
    os.exit(0)
  end, 0.5, {"goodbye"})
end)
