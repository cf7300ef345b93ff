-- wrk script: page queries whose replies the server's cache cannot all keep, so they miss.
-- Every page of the three boards at four page sizes (100,000 records, about 33,000 a board:
-- 16,830 queries), asked in a shuffled order that repeats only after all of them. Their
-- replies add up to about 40 MB against the cache's 8 MB, and a reply is asked again only
-- after 16,829 others were built, long after it had to go.
local board = tonumber(os.getenv("BOARD_RECORDS") or "33000")
local sizes = {10, 25, 50, 100}
local queries = {}

for difficulty = 1, 3 do
  for _, size in ipairs(sizes) do
    for page = 1, math.floor(board / size) do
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
