-- wrk script: each request posts a fresh result with its own Idempotency-Key, as the
-- game's client does.
local threads = {}

function setup(thread)
  table.insert(threads, thread)
  thread:set("id", #threads)
end

local counter = 0
local run = tostring(os.time())

request = function()
  counter = counter + 1
  local body = "user=Bench" .. id .. "&institute=Escola+Azul&country=Brasil&Score=" .. (60 + counter % 90) ..
               "&Time=9000&Dificulty=" .. (counter % 3 + 1) .. "&ratio=20%2F22"
  local headers = {
    ["Content-Type"] = "application/x-www-form-urlencoded",
    ["Idempotency-Key"] = "bench-" .. run .. "-" .. id .. "-" .. counter,
  }
  return wrk.format("POST", "/api.php/Fusewick", headers, body)
end
