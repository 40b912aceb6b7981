-- Run by ardour-session.sh with @SESSION_DIR@ replaced: records 4 s of the
-- dummy backend's noise on a mono track, inserts the mono plugin (an
-- elliptic band-pass) and automates its f3 from 3000 Hz at 1 s to 6000 Hz at
-- 2 s, then saves the session.
local dir, name, uri = [[@SESSION_DIR@]], "automated", "urn:virelance:filter"
local be = AudioEngine:set_backend("None (Dummy)", "", "")
be:set_device_name("Gaussian White Noise")
be:set_sample_rate(48000)
be:set_buffer_size(256)
assert(AudioEngine:start(false) == 0, "engine")
local s = create_session(dir, name, 48000)
assert(s, "session")
local t = s:new_audio_track(1, 1, nil, 1, "T", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
t:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
s:maybe_enable_record(false)
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(4000000)
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(500000)
t:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
local p = ARDOUR.LuaAPI.new_plugin(s, uri, ARDOUR.PluginType.LV2, "")
assert(not p:isnil(), "plugin")
t:add_processor_by_index(p, 0, nil, true)
-- Control inputs in order: family, type, f1, f2, f3, f4, apass, astop.
for i, v in ipairs({3, 2, 800, 1000, 3000, 3500, 0.5, 60}) do ARDOUR.LuaAPI.set_processor_param(p, i - 1, v) end
local _, cl = ARDOUR.LuaAPI.plugin_automation(p, 4)
cl:add(Temporal.timepos_t(48000), 3000, false, true)
cl:add(Temporal.timepos_t(96000), 6000, false, true)
local f3Port = 6
p:to_insert():to_automatable():automation_control(
  Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, f3Port), false):set_automation_state(ARDOUR.AutoState.Play)
s:save_state("", false, false, false, false, false)
close_session()
print("session made")
