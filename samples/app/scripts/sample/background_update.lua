-- The background update: the newer bundle index from the content host named by VANTOR_CONTENT_HOST,
-- then the bundles and scripts it changes through the background downloader. The new index is saved
-- beside the installed one and takes its place only after every changed file arrived whole, so a run
-- cut short keeps the content it had; the next start merges it.
local R = Vantor.Loader.ResourcesLoader
local C = Vantor.Loader.CacheManager
local M = Vantor.Loader.ManifestManager
local CUtils = Vantor.Utils.CUtils
local Downloader = Vantor.Update.BackGroundDownload

local function say(text) print("main: background update: " .. text) end

local U = {}

local function install(staged, installed)
  local ok, err = os.rename(staged, installed)
  if ok then say("new index saved") else say("cannot save the new index: " .. tostring(err)) end
  return ok ~= nil
end

-- The installed index reports the entries of the newer one it does not match.
local function fetchChanges(newer, staged, installed, done)
  local downloader = Downloader.instance
  local total = downloader:AddDiffManifestTask(M.fileManifest, newer, function() end, function(hasError)
    if hasError then
      os.remove(staged)
      say("some files did not arrive; the installed index is kept")
      return done(true)
    end
    say("changed files downloaded")
    done(install(staged, installed))
  end)
  if total == 0 then
    say("content is up to date")
    os.remove(staged)
    return done(true)
  end
  say("downloading " .. total .. " bytes of changed files")
  downloader:Begin()
end

function U.run(done)
  local host = os.getenv("VANTOR_CONTENT_HOST") or ""
  if host == "" then
    say("skipped (no content host: VANTOR_CONTENT_HOST is not set)")
    return done(true)
  end
  local base = host:gsub("/+$", "") .. "/" .. CUtils.platformFloder
  local indexName = CUtils.GetRightFileName("filemanifest.u3d")
  local installed = CUtils.PathCombine(CUtils.realPersistentDataPath, indexName)
  local staged = installed .. ".download"
  Downloader.instance.hosts = {base}
  local answered = false
  R.HttpRequest(base .. "/" .. indexName, nil, C.Typeof_Bytes, function(req)
    if answered then return end
    answered = true
    local file, err = io.open(staged, "wb")
    if not file then
      say("cannot write the new index: " .. tostring(err))
      return done(false)
    end
    file:write(req.data)
    file:close()
    local newer = M.ReadFileManifest(staged)
    if not newer then
      os.remove(staged)
      say("the host's index is unreadable; skipped")
      return done(true)
    end
    say("index of app version " .. newer.appNumVersion .. " from " .. base)
    fetchChanges(newer, staged, installed, done)
  end, function(req)
    if answered then return end
    answered = true
    say("skipped (content host " .. host .. " did not answer: " .. tostring(req.error) .. ")")
    done(true)
  end, nil)
end

return U
