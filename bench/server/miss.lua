-- wrk script: page queries whose replies the server's cache cannot all keep, so they miss.
-- Every page within the first 1,000 records of each of the three boards (the pages the
-- board's index serves on the event loops; deeper ones are read one at a time per client)
-- at every page size from 1 to 100: 15,426 queries in a shuffled order that repeats only
-- after all of them. Their replies add up to about 38 MB against the cache's 8 MiB, and a
-- reply is asked again only after 15,425 others were built, long after it had to go.
local covered = 1000
local queries = {}

for difficulty = 1, 3 do
  for size = 1, 100 do
    for page = 1, math.floor(covered / size) do
      queries[#queries + 1] = "/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=" .. page .. "," ..
                              size .. "&filter=Dificulty,eq," .. difficulty .. "&filter=ratio,nis"
    end
  end
end

-- The same order on every run: a fixed linear congruential shuffle.
local state = 12345
for i = #queries, 2, -1 do
  state = (state * 1103515245 + 12345) % 2147483648
  local j = state % i + 1
  queries[i], queries[j] = queries[j], queries[i]
end

local counter = 0

function setup(thread)
  -- Threads start at different places of the one cycle.
  counter = counter + 1
  thread:set("counter", counter * 7919)
end

request = function()
  counter = counter + 1
  return wrk.format("GET", queries[counter % #queries + 1])
end
