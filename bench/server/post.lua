-- wrk script: each request posts a fresh result with its own Idempotency-Key, as the
-- game's client does. With GETS_PER_POST=N, N page GETs of the game (a difficulty and one
-- of its first pages) come before each post: the mixed load of a busy school district.
local threads = {}

function setup(thread)
  table.insert(threads, thread)
  thread:set("id", #threads)
end

local counter = 0
local run = tostring(os.time())
local gets = tonumber(os.getenv("GETS_PER_POST") or "0")

request = function()
  counter = counter + 1
  local difficulty = counter % 3 + 1
  if counter % (gets + 1) ~= 0 then
    return wrk.format("GET", "/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=" .. (counter % 5 + 1) ..
                      ",10&filter=Dificulty,eq," .. difficulty .. "&filter=ratio,nis")
  end
  local body = "user=Bench" .. id .. "&institute=Escola+Azul&country=Brasil&Score=" .. (60 + counter % 90) ..
               "&Time=9000&Dificulty=" .. difficulty .. "&ratio=20%2F22"
  local headers = {
    ["Content-Type"] = "application/x-www-form-urlencoded",
    ["Idempotency-Key"] = "bench-" .. run .. "-" .. id .. "-" .. counter,
  }
  return wrk.format("POST", "/api.php/Fusewick", headers, body)
end
