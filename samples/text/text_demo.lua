-- The text demo under `vantor script`: the text screen of text_screen.lua, then exit 0 (1 at a failed
-- check). Its modules come from the sample package's luac/ (or any folder packed by `vantor-pack scripts`
-- from samples/text and samples/app/scripts):
--   VANTOR_UI_PICTURES=FOLDER vantor script samples/text/text_demo.lua --app build/samples/app --screen 480x320

local pictures = os.getenv("VANTOR_UI_PICTURES")
if not pictures or pictures == "" then
  print("text demo: set VANTOR_UI_PICTURES to the folder for the pictures")
  os.exit(1)
end

require("text_screen")(pictures, function() os.exit(0) end)
