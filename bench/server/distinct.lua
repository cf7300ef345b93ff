-- wrk script: 2,000 distinct page queries (100 pages x 4 difficulties x 5 page sizes) in turn,
-- so the reply cache holds them all but every one is a query of its own.
local sizes = {10, 20, 25, 50, 100}
local counter = 0

request = function()
  counter = counter + 1
  local n = counter % 2000
  local page = n % 100 + 1
  local difficulty = math.floor(n / 100) % 4 + 1
  local size = sizes[math.floor(n / 400) % 5 + 1]
  return wrk.format("GET", "/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=" .. page .. "," .. size ..
                    "&filter=Dificulty,eq," .. difficulty .. "&filter=ratio,nis")
end
