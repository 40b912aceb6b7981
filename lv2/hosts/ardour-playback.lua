-- Run by ardour-playback.sh with @SESSION_DIR@ replaced, on the session
-- ardour-session.lua made: plays it in real time (the dummy backend's
-- clock, Ardour's threaded worker) while a second track, R, records the
-- first track's output, which passes through the automated plugin.
local dir, name = [[@SESSION_DIR@]], "automated"
local be = AudioEngine:set_backend("None (Dummy)", "", "")
be:set_device_name("Silence")
be:set_sample_rate(48000)
be:set_buffer_size(256)
assert(AudioEngine:start(false) == 0, "engine")
local s = load_session(dir, name)
assert(s, "session")
local t = s:route_by_name("T")
assert(not t:isnil(), "track T")
local r = s:new_audio_track(1, 1, nil, 1, "R", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
r:input():audio(0):disconnect_all()
assert(r:input():audio(0):connect(t:output():audio(0):name()) == 0, "connect R to T")
r:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
s:maybe_enable_record(false)
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(4500000)
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(500000)
r:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
s:save_state("", false, false, false, false, false)
close_session()
print("session played")
