-- The UI demo under `vantor script`: the UI screens of ui_screens.lua, then exit 0 (1 at a failed check).
-- Its scripts and bundles packed into one folder (run-ui-demo does this):
--   vantor-pack all samples/ui --out DATA/local/c31b32364ce19ca8fcd150a417ecce58 --hash-names
--   vantor-pack scripts samples/ui --out DATA/local/luac
--   vantor-pack scripts samples/app/scripts --out DATA/local/luac     (sample.steps)
--   VANTOR_UI_PICTURES=FOLDER vantor script samples/ui/ui_demo.lua --data DATA --app DATA/local --screen 480x320

local pictures = os.getenv("VANTOR_UI_PICTURES")
if not pictures or pictures == "" then
  print("ui demo: set VANTOR_UI_PICTURES to the folder for the pictures")
  os.exit(1)
end

-- Under `vantor run` start-up has done this.
Vantor.Loader.ManifestManager.LoadFileManifest()
Vantor.Loader.ResourcesLoader.Initialize()
require("ui_screens")(pictures, function() os.exit(0) end)
