#!/usr/bin/env python3
"""Writes content/scenes/City.json and Garage.json whole, from this file and
content/levels/levels.json. Hand-made parts of a scene are templates of their own that
the scene references, never edits in the scene file: each scene's "Transition" object
(its ad coordinator and animator) is content/Prefabs/Transitions/<scene>.json.
Run: python3 tools/gen_scenes.py [--out DIR] (DIR stands in for content/)."""
import json, math, os, struct, sys, zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = CONTENT
LOADER = "/Transition#SceneLoader"


def rect(amin, amax, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "size": list(size), "position": list(pos)}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def image(color, radius=0, raycast=True, **kw):
    d = {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}
    d.update(kw)
    return d


def label(text, size=36, color="#ffffff", align="center", bold=False):
    return {"type": "TextLabel", "text": text, "fontSize": size, "color": color, "align": align,
            "verticalAlign": "middle", "bold": bold, "raycastTarget": False}


def text_obj(name, text, amin, amax, size, pos, fsize=36, color="#ffffff", align="center", bold=False):
    return {"name": name, "components": [rect(amin, amax, size, pos), label(text, fsize, color, align, bold)]}


def button(name, text, amin, amax, size, pos, calls, color="#ff9d2e", text_color="#16212e", extra=None, fsize=40):
    comps = [rect(amin, amax, size, pos), image(color, 18), {"type": "Button", "onClick": calls}]
    if extra:
        comps += extra
    return {"name": name, "components": comps,
            "children": [{"name": "Label", "components": [full(), label(text, fsize, text_color, bold=True)]}]}


def press(name, text, amin, amax, size, pos, on_press, on_release, color="#ffffff33", radius=60, fsize=34):
    return {"name": name, "components": [rect(amin, amax, size, pos), image(color, radius),
                                         {"type": "PressEvents", "onPress": on_press, "onRelease": on_release}],
            "children": [{"name": "Label", "components": [full(), label(text, fsize, "#ffffff", bold=True)]}]}


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def level_entries():
    """The entries of content/levels/levels.json, in play order: the one list of levels."""
    return json.load(open(os.path.join(CONTENT, "levels", "levels.json")))["levels"]


def transition_of(scene):
    """The scene's hand-made transition object."""
    return {"name": "Transition", "template": f"Prefabs/Transitions/{scene}"}


def window(name, title, title_color, children, active=False, extra=None):
    comps = [full(), image("#000000b0"), {"type": "UIGroup", "alpha": 1}]
    if extra:
        comps += extra
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (900, 620)), image("#16212ef2", 28)]}
    title_obj = text_obj("Title", title, (0.5, 0.5), (0.5, 0.5), (880, 100), (0, 220), 72, title_color, bold=True)
    return {"name": name, "active": active, "components": comps, "children": [panel, title_obj] + children}


CAMERAS = ["/Main Camera", "/Top Camera", "/Hood Camera", "/Camera-4-Orbit"]


def route_help():
    """Under the clock, and moved with it clear of the banner: which way to the next gate (or
    the bay), how far, how fast, and how many gates are passed."""
    at = "/Driving HUD/Level Panel/Route Help"
    return {"name": "Route Help", "components": [rect((0, 0), (1, 0), (0, 150), (0, -12), (0.5, 1)), image("#16212ecc", 20, False),
                                                  {"type": "RouteGuide", "_arrow": at + "/Dial/Arrow#Arrow",
                                                   "_distanceText": at + "/Distance#TextLabel", "_speedText": at + "/Speed#TextLabel",
                                                   "_gatesText": at + "/Gates#TextLabel",
                                                   "_gateColor": "#ffca28", "_bayColor": "#7ddc6f",
                                                   "_hintOverGate": 5.4, "_hintOverBay": 3.0}],
            "children": [
                {"name": "Dial", "components": [rect((0, 0.5), (0, 0.5), (122, 122), (76, 0)), image("#0000004d", 61, False)],
                 "children": [{"name": "Arrow", "components": [rect((0.5, 0.5), (0.5, 0.5), (86, 86)),
                                                               {"type": "Arrow", "color": "#ffca28", "raycastTarget": False}]}]},
                text_obj("Gates Caption", "GATES", (0, 1), (0, 1), (215, 36), (260, -28), 26, "#9fb3c8", "left", True),
                text_obj("Gates", "0/0", (0, 1), (0, 1), (215, 36), (260, -28), 30, "#ffffff", "right", True),
                text_obj("Distance", "0 m", (0, 1), (0, 1), (215, 56), (260, -76), 46, "#ffffff", "left", True),
                text_obj("Speed", "0 km/h", (0, 1), (0, 1), (215, 36), (260, -123), 28, "#9fb3c8", "left")]}


def driving_hud():
    inp = "/Car Controls#InputSystem"
    hud = {"name": "Driving HUD", "components": [{"type": "Canvas", "sortOrder": 10}], "children": []}
    ch = hud["children"]
    # Under every control: pressing anywhere else lets the orbit camera turn while held.
    # It leaves the top row (and the banner over it) alone.
    ch.append({"name": "Orbit Drag Area", "components": [rect((0, 0), (1, 1), (0, -260), (0, -130)), image("#00000000", 0),
                                                        {"type": "PressEvents",
                                                         "onPress": [call("/Driving HUD/Orbit Drag Area#DragCamera", "EnableDrag", True)],
                                                         "onRelease": [call("/Driving HUD/Orbit Drag Area#DragCamera", "EnableDrag", False)]},
                                                        {"type": "DragCamera", "cm": "/Camera-4-Orbit#CameraMove"}]})
    ch.append({"name": "Level Panel", "components": [rect((0, 1), (0, 1), (380, 120), (210, -90)), image("#16212ecc", 20, False),
                                                     {"type": "Timer", "timerLabel": "/Driving HUD/Level Panel/Time#TextLabel"},
                                                     {"type": "BannerClearance"}],
               "children": [text_obj("Caption", "TIME", (0, 1), (1, 1), (0, 40), (0, -28), 26, "#9fb3c8", bold=True),
                            text_obj("Time", "00 : 00 : 00", (0, 0), (1, 0), (0, 70), (0, 42), 48, "#ffffff", bold=True),
                            route_help()]})
    ch.append(button("Pause Button", "II", (1, 1), (1, 1), (110, 110), (-90, -90),
                     [call("/Driving HUD/Pause Button#PauseButton", "ShowPopUp")], color="#16212ecc", text_color="#ffffff",
                     extra=[{"type": "PauseButton"}, {"type": "BannerClearance"}], fsize=44))
    ch.append(button("Camera Button", "CAM", (1, 1), (1, 1), (110, 110), (-220, -90),
                     [call("/Driving HUD/Camera Button#CameraSwitch", "NextCamera")], color="#16212ecc", text_color="#ffffff",
                     extra=[{"type": "CameraSwitch", "cameras": CAMERAS}, {"type": "BannerClearance"}], fsize=30))
    ch.append(button("Flip Button", "FLIP", (1, 1), (1, 1), (110, 110), (-350, -90),
                     [call("/Driving HUD/Flip Button#CarFlip", "Flip")], color="#16212ecc", text_color="#ffffff",
                     extra=[{"type": "CarFlip", "_flipMagnitude": 0.5}, {"type": "BannerClearance"}], fsize=30))
    ch.append(text_obj("Keys Hint", "Arrows or W A S D: drive and steer     Space: hand brake     C: camera",
                       (0.5, 0), (0.5, 0), (1500, 50), (0, 50), 28, "#ffffffcc"))
    mobile = {"name": "Mobile Controls", "active": False, "children": [
        press("Gas", "GAS", (1, 0), (1, 0), (200, 260), (-150, 190),
              [call(inp, "ThrottleForward")], [call(inp, "ThrottleRelease")], color="#2e7d32cc", radius=30),
        press("Brake", "BRAKE", (1, 0), (1, 0), (200, 200), (-380, 160),
              [call(inp, "HandBrake")], [call(inp, "ThrottleRelease")], color="#c62828cc", radius=30, fsize=30),
        press("Hand Brake", "P", (1, 0), (1, 0), (120, 120), (-600, 120),
              [call(inp, "Brake", True)], [call(inp, "Brake", False)], color="#ffffff44"),
        {"name": "Arrows", "children": [
            press("Left", "<", (0, 0), (0, 0), (180, 180), (160, 170), [call(inp, "Steer", False)], [call(inp, "SteerRelease")]),
            press("Right", ">", (0, 0), (0, 0), (180, 180), (380, 170), [call(inp, "Steer", True)], [call(inp, "SteerRelease")])]},
        {"name": "Steering Wheel", "components": [rect((0, 0), (0, 0), (340, 340), (260, 240)), image("#ffffff40", 170),
                                                  {"type": "SteeringWheel", "maxAngle": 200}],
         "children": [{"name": "Rim", "components": [rect((0.5, 0.5), (0.5, 0.5), (300, 300)), image("#1c1c1ccc", 150, False)]},
                      {"name": "Spoke", "components": [rect((0.5, 0.5), (0.5, 0.5), (300, 36)), image("#9fb3c8", 18, False)]},
                      {"name": "Mark", "components": [rect((0.5, 1), (0.5, 1), (24, 60), (0, -40)), image("#ff9d2e", 12, False)]}]}]}
    ch.append(mobile)
    # Leave the level?  On in the scene as built: it subscribes when it starts, then hides itself.
    ch.append(window("Leave Popup", "LEAVE LEVEL?", "#ffffff", [
        text_obj("Question", "Your progress on this level will be lost.", (0.5, 0.5), (0.5, 0.5), (820, 80), (0, 90), 36, "#9fb3c8"),
        # Hidden first: that ends the pause, so the closing fade runs in game time as ever.
        button("Yes", "LEAVE", (0.5, 0.5), (0.5, 0.5), (320, 110), (-180, -150),
               [call("/Driving HUD/Leave Popup#LeaveLevelPopup", "DisablePopUp"), call(LOADER, "LoadGarage")]),
        button("No", "KEEP DRIVING", (0.5, 0.5), (0.5, 0.5), (320, 110), (180, -150),
               [call("/Driving HUD/Leave Popup/No#LeaveCancelButton", "HidePopUp")], color="#4a5a6b", text_color="#ffffff",
               extra=[{"type": "LeaveCancelButton"}], fsize=34)], active=True, extra=[{"type": "LeaveLevelPopup"}]))
    fw = "/Driving HUD/Finished Window"
    stars = [{"name": f"Star {k + 1}", "components": [rect((0.5, 0.5), (0.5, 0.5), (54, 54), (100 + k * 74, 0)),
                                                      image("#ffffff29", 27, False)]} for k in range(3)]
    ch.append(window("Finished Window", "LEVEL COMPLETE", "#7ddc6f", [
        text_obj("Message", "Parked like a pro!", (0.5, 0.5), (0.5, 0.5), (820, 70), (0, 140), 40, "#ffffff"),
        text_obj("Time Caption", "TIME", (0.5, 0.5), (0.5, 0.5), (300, 60), (-170, 65), 34, "#9fb3c8", "left", True),
        text_obj("Time Value", "0:00.00", (0.5, 0.5), (0.5, 0.5), (300, 60), (170, 65), 40, "#ffffff", "right", True),
        text_obj("Stars Caption", "STARS", (0.5, 0.5), (0.5, 0.5), (300, 60), (-170, 0), 34, "#9fb3c8", "left", True)] + stars + [
        text_obj("Dollars Caption", "EARNED", (0.5, 0.5), (0.5, 0.5), (300, 60), (-170, -65), 34, "#9fb3c8", "left", True),
        text_obj("Dollars Value", "+0 $", (0.5, 0.5), (0.5, 0.5), (300, 60), (170, -65), 40, "#7ddc6f", "right", True),
        button("Next Level", "NEXT LEVEL", (0.5, 0.5), (0.5, 0.5), (340, 110), (-190, -195),
               [call(fw + "/Next Level#NextLevelButton", "IncreaseLevelIndex"), call(LOADER, "LoadLevels")],
               extra=[{"type": "NextLevelButton"}]),
        button("Garage", "GARAGE", (0.5, 0.5), (0.5, 0.5), (340, 110), (190, -195), [call(LOADER, "LoadGarage")],
               color="#4a5a6b", text_color="#ffffff")],
        extra=[{"type": "FinishedLevelStatsPopUp", "_timeText": fw + "/Time Value#TextLabel",
                "_starImages": [fw + f"/Star {k + 1}#Image" for k in range(3)],
                "_dollarsText": fw + "/Dollars Value#TextLabel"}, {"type": "LevelStatusPopUp"}]))
    ch.append(window("Failed Window", "LEVEL FAILED", "#ff6f61", [
        {"name": "Time Frame", "components": [rect((0.5, 0.5), (0.5, 0.5), (700, 90), (0, 95)), image("#ffffff22", 14, False)]},
        text_obj("Time Caption", "TIME", (0.5, 0.5), (0.5, 0.5), (300, 80), (-180, 95), 38, "#ffffff", "left", True),
        text_obj("Time Value", "00:00", (0.5, 0.5), (0.5, 0.5), (300, 80), (180, 95), 44, "#ffffff", "right", True),
        {"name": "Touches Frame", "components": [rect((0.5, 0.5), (0.5, 0.5), (700, 90), (0, -15)), image("#ffffff22", 14, False)]},
        text_obj("Touches Caption", "TOUCHES", (0.5, 0.5), (0.5, 0.5), (300, 80), (-180, -15), 38, "#ffffff", "left", True),
        text_obj("Touches Value", "0", (0.5, 0.5), (0.5, 0.5), (300, 80), (180, -15), 44, "#ffffff", "right", True),
        button("Retry", "RETRY", (0.5, 0.5), (0.5, 0.5), (320, 110), (-180, -190), [call(LOADER, "LoadLevels")]),
        button("Garage", "GARAGE", (0.5, 0.5), (0.5, 0.5), (320, 110), (180, -190), [call(LOADER, "LoadGarage")],
               color="#4a5a6b", text_color="#ffffff")],
        extra=[{"type": "FailedLevelStatsPopUp",
                "_timeText": "/Driving HUD/Failed Window/Time Value#TextLabel",
                "_timeRelatedText": ["/Driving HUD/Failed Window/Time Caption#TextLabel", "/Driving HUD/Failed Window/Time Value#TextLabel"],
                "_timeFrame": "/Driving HUD/Failed Window/Time Frame#Image",
                "_touchText": "/Driving HUD/Failed Window/Touches Value#TextLabel",
                "_touchRelatedText": ["/Driving HUD/Failed Window/Touches Caption#TextLabel", "/Driving HUD/Failed Window/Touches Value#TextLabel"],
                "_touchFrame": "/Driving HUD/Failed Window/Touches Frame#Image"}, {"type": "LevelStatusPopUp"}]))
    ch += free_mode_hud()
    # Over everything: the black that a level's death-zone reset fades through. See-through and
    # letting the pointer through until a reset runs.
    ch.append({"name": "Respawn Fade", "components": [full(), image("#000000", 0, False),
                                                      {"type": "UIGroup", "alpha": 0, "blocksPointer": False}]})
    return hud


def image_effects():
    """The main camera's image effects, off until the settings switch them on."""
    return [{"type": "SunShafts", "enabled": False, "intensity": 0.9, "radius": 0.45, "color": "#fff0d0"},
            {"type": "ColorGrading", "enabled": False, "profile": "looks/Grading.json"},
            {"type": "Bloom", "enabled": False, "threshold": 0.88, "intensity": 0.6, "iterations": 3}]


# ---- The free city: its coins, their counter and the ad breaks. The coins have a function of
# their own so the city's streets and buildings can be re-dressed without moving them.

ROADS = [-124, -62, 0, 62, 124]   # centre lines of the streets (tools/gen_content.py), both ways
ROAD_HALF = 7.0
FREE_SPAWN = (2.0, 0.6, 20.0)     # heading north up the middle street
COIN_COUNT = 50
COIN_DOLLARS = 10                 # paid into the wallet by each coin collected
HUD = "/Driving HUD"


def coin_positions():
    """Fifty points on the streets' lanes, numbered 1 to 50. Coins 1 to 3 lie straight ahead of the
    free drive's spawn point in its lane, so holding the throttle from the start picks them up;
    the rest take one segment of street each (lanes alternating), then a second place on the
    middle streets."""
    sx, _, sz = FREE_SPAWN
    points = [(sx, sz + 14), (sx, sz + 26), (sx, sz + 68)]
    segments = []
    for c in ROADS:
        for k in range(len(ROADS) - 1):
            a, b = ROADS[k] + ROAD_HALF, ROADS[k + 1] - ROAD_HALF
            segments.append(("ns", c, a, b))
            segments.append(("ew", c, a, b))
    def place(kind, c, along, lane):
        return (c + lane, along) if kind == "ns" else (along, c + lane)
    taken = {(round(x), round(z)) for x, z in points}
    for n, (kind, c, a, b) in enumerate(segments):
        along, lane = a + (b - a) * (0.35 if n % 2 else 0.65), 3.5 if n % 4 < 2 else -3.5
        p = place(kind, c, along, lane)
        if (round(p[0]), round(p[1])) not in taken and len(points) < COIN_COUNT:
            points.append(p)
            taken.add((round(p[0]), round(p[1])))
    for n, (kind, c, a, b) in enumerate(segments):
        if len(points) >= COIN_COUNT:
            break
        if c not in (ROADS[1], ROADS[3]):
            continue
        p = place(kind, c, a + (b - a) * 0.5, -3.5 if n % 4 < 2 else 3.5)
        if (round(p[0]), round(p[1])) not in taken:
            points.append(p)
            taken.add((round(p[0]), round(p[1])))
    assert len(points) == COIN_COUNT, len(points)
    return [(round(x, 2), round(z, 2)) for x, z in points]


def coins():
    """The coins: the look and trigger of content/Prefabs/City/Coin.json, with a number and a value each."""
    return {"name": "Coins", "children": [
        {"name": f"Coin {i + 1:02}", "template": "Prefabs/City/Coin", "position": [x, 0, z],
         "components": [{"type": "DestroyCoin", "MoneyIndex": i + 1, "_dollars": COIN_DOLLARS}]}
        for i, (x, z) in enumerate(coin_positions())]}


def ad_break():
    return {"name": "Ad Break", "components": [
        {"type": "AdBreak", "_adInitializator": "/Transition#AdInitializator", "_secondsInterval": 150,
         "_secondsToDisplayAdWarn": 5, "_initialDelay": 1.0, "_adWarnTemplate": "Ad break in {0}",
         "_adWarnPanel": HUD + "/Ad Warning", "_adWarnText": HUD + "/Ad Warning/Text#TextLabel"}]}


def free_mode_hud():
    """The coin counter (where the levels' clock sits in the levels mode), the ad break warning
    under the top row and the ad break announcement. None of them takes the pointer."""
    icon = {"name": "CoinIconAnim", "components": [rect((0, 0.5), (0, 0.5), (76, 76), (60, 0)), image("#ffc21a", 38, False),
                                                   {"type": "Animator", "initial": "Idle", "clips": [
                                                       {"name": "Idle", "length": 0,
                                                        "curves": [{"target": "Glow", "property": "alpha", "from": 0, "to": 0}]},
                                                       {"name": "CoinAnimation", "length": 0.6, "next": "Idle",
                                                        "curves": [{"target": "Glow", "property": "alpha", "from": 1, "to": 0}]}]}],
            "children": [{"name": "Glow", "components": [rect((0.5, 0.5), (0.5, 0.5), (120, 120)), image("#fff3a0", 60, False)]},
                         {"name": "Emblem", "components": [rect((0.5, 0.5), (0.5, 0.5), (44, 44)), image("#fff0a0", 22, False)]}]}
    panel = {"name": "Coin Panel", "components": [rect((0, 1), (0, 1), (300, 110), (170, -85)), image("#16212ecc", 20, False),
                                                  {"type": "CounterCityCoin", "ScoreCoinCityText": HUD + "/Coin Panel/Count#TextLabel",
                                                   "AllCoins": COIN_COUNT},
                                                  {"type": "BannerClearance"}],
             "children": [icon, text_obj("Count", "0/50", (0, 0), (1, 1), (-120, 0), (55, 0), 52, "#ffffff", "left", True)]}
    warning = {"name": "Ad Warning", "active": False,
               "components": [rect((0.5, 1), (0.5, 1), (460, 90), (0, -200)), image("#16212ee6", 20, False), {"type": "BannerClearance"}],
               "children": [text_obj("Text", "Ad break in 5", (0, 0), (1, 1), (0, 0), (0, 0), 42, "#ffd54f", bold=True)]}
    popup = {"name": "Ad Break Popup",
             "components": [full(), image("#000000a0", 0, False), {"type": "UIGroup", "alpha": 1, "blocksPointer": False},
                            {"type": "AdBreakPopUp", "_countdown": HUD + "/Ad Break Popup/Count#TextLabel",
                             "_circle": HUD + "/Ad Break Popup/Circle#Image"}],
             "children": [text_obj("Title", "AD BREAK", (0.5, 0.5), (0.5, 0.5), (800, 100), (0, 230), 64, "#ffffff", bold=True),
                          {"name": "Circle", "components": [rect((0.5, 0.5), (0.5, 0.5), (260, 260)),
                                                            image("#ff9d2e", 130, False, fillMethod="radial360", fillAmount=1)]},
                          {"name": "Hole", "components": [rect((0.5, 0.5), (0.5, 0.5), (210, 210)), image("#16212e", 105, False)]},
                          text_obj("Count", "3", (0.5, 0.5), (0.5, 0.5), (200, 200), (0, 0), 110, "#ffffff", bold=True)]}
    return [panel, warning, popup]


def sky_and_sun():
    return [{"name": "Sun", "rotation": [50, 35, 0], "components": [{"type": "Light", "color": "#fff4e0", "intensity": 1.1}]},
            {"name": "Render Settings", "components": [{"type": "RenderSettings", "ambient": "#8090a8", "fog": True,
                                                       "fogColor": "#c9d6e3", "fogStart": 80, "fogEnd": 480}]}]


def city():
    objs = [transition_of("City")] + sky_and_sun()
    objs.append({"name": "City", "template": "Prefabs/City/Streets"})
    # The mode switch wakes before the levels (roots wake in order): in the free mode it turns them
    # off before their setup could hand level 1's spawn point to the car spawner.
    objs.append({"name": "Mode", "components": [{"type": "ModeSetter", "_levelsAssets": ["/Levels", "/Driving HUD/Level Panel"],
                                                 "_freemodeAssets": ["/Free Mode", HUD + "/Coin Panel"]}]})
    levels = {"name": "Levels", "components": [{"type": "LevelsSetup", "_instantiateCarScript": "/Car Spawner#InstantiateCar"}],
              "children": [{"template": f"Prefabs/Levels/Level{i:02}"} for i in range(1, len(level_entries()) + 1)]}
    objs.append(levels)
    objs.append({"name": "Free Mode", "children": [
        {"name": "Spawn Point", "position": list(FREE_SPAWN), "rotation": [0, 0, 0]},
        {"name": "Welcome Sign", "position": [10, 0.15, 30], "rotation": [0, -90, 0], "children": [
            {"name": "Board", "position": [0, 3, 0], "scale": [4, 1.6, 0.15],
             "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#1565c0"}]},
            {"name": "Post", "position": [0, 1.2, 0], "scale": [0.15, 1.2, 0.15],
             "components": [{"type": "MeshShape", "mesh": "cylinder"}, {"type": "MeshRenderer", "color": "#4a525a"}]}]},
        coins(), ad_break()]})
    objs.append({"name": "Car Spawner", "components": [{"type": "InstantiateCar", "spawnTransform": "/Free Mode/Spawn Point"}]})
    objs.append({"name": "Main Camera", "tag": "MainCamera", "position": [2, 4, 10],
                 "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 520, "clearFlags": "skybox"},
                                {"type": "SmoothFollow", "_distance": 7.5, "_height": 3.2, "_offset": [0, 1.0, 0]},
                                {"type": "AudioListener"}] + image_effects()})
    objs.append({"name": "Top Camera", "active": False, "position": [0, 20, 0],
                 "components": [{"type": "Camera", "fieldOfView": 55, "far": 520, "clearFlags": "skybox"},
                                {"type": "CarCameraRig", "_offset": [0, 22, -10], "_lookAt": [0, 0, 3], "_damping": 4}]})
    objs.append({"name": "Hood Camera", "active": False, "position": [0, 2, 0],
                 "components": [{"type": "Camera", "fieldOfView": 70, "near": 0.1, "far": 520, "clearFlags": "skybox"},
                                {"type": "CarCameraRig", "_offset": [0, 1.5, 1.6], "_lookAt": [0, 1.2, 14], "_damping": 0}]})
    # The orbit view: turned round the car by a drag, zoomed by a pinch or the wheel.
    objs.append({"name": "Camera-4-Orbit", "active": False, "position": [0, 6, -8], "rotation": [20, 0, 0],
                 "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 520, "clearFlags": "skybox"},
                                {"type": "CameraMove", "distance": 9, "minDistance": 4, "maxDistance": 18, "yOffset": 1.0,
                                 "pinchSpeed": 0.5, "newXValue": -15}]})
    objs.append({"name": "Car Controls", "components": [
        {"type": "CustomInputSystem", "controllType": "Keyboard", "_controllType": "Keyboard", "autoSwitch": False,
         "arrowKeys": "/Driving HUD/Mobile Controls/Arrows"},
        {"type": "CameraManager", "cameras": CAMERAS, "startIndex": 0}]})
    hud = driving_hud()
    settings_city(objs, hud)
    objs.append(hud)
    return {"objects": objs}


GARAGE = "/Garage#CarSelection"
CONFIRM = "/Menu/Confirmation#PurchaseConfirmation"


def catalogue():
    return json.load(open(os.path.join(CONTENT, "garage", "catalogue.json")))


def car_template(path):
    return json.load(open(os.path.join(CONTENT, path + ".json")))


def component(recipe, kind):
    return [c for c in recipe["components"] if c["type"] == kind][0]


def car_stats(index, entry, offer, gate=None):
    """The information panel of one car: name, class, power, top speed and its status line."""
    recipe = car_template(entry["template"])
    drive = component(recipe, "VehicleController")
    base = f"/Menu/Car Info/{recipe['name']}"
    children = [
        text_obj("Name", f"<b>{recipe['name'].upper()}</b>", (0, 1), (1, 1), (0, 64), (0, -40), 52, "#ffffff"),
        text_obj("Class", entry["class"], (0, 1), (1, 1), (0, 36), (0, -90), 30, "#9fb3c8"),
        text_obj("Power", f"Power  <b>{drive['enginePower']}</b>", (0, 0), (0.5, 0), (0, 40), (0, 72), 30, "#c8d4e0"),
        text_obj("Speed", f"Top speed  <b>{drive['maxSpeed']} km/h</b>", (0.5, 0), (1, 0), (0, 40), (0, 72), 30, "#c8d4e0"),
        text_obj("Status", "", (0, 0), (1, 0), (0, 44), (0, 28), 36, "#ff9d2e"),
    ]
    if offer:
        # The offer car can also be had for a watched video: the gate selects it, then owns the car shown.
        children.append(button("Watch Video", "WATCH VIDEO", (1, 1), (1, 1), (250, 64), (-140, -44),
                               [call(f"{base}/Watch Video#RewardedConstraint", "WatchAd")],
                               color="#7e57c2", text_color="#ffffff", fsize=26,
                               extra=[{"type": "RewardedConstraint", "_hash": gate, "_activateRewardedOnStart": False,
                                       "_adWatchFinished": [call(GARAGE, "UnlockOfferCar"),
                                                            call("/Menu/Lock/Buy Button#BuyCarButton", "RewardedBuy")]}]))
    return {"name": recipe["name"], "active": False,
            "components": [full(), {"type": "CarStats", "_index": index, "_price": entry["price"],
                                    "_statusText": f"{base}/Status#TextLabel"}],
            "children": children}


def daily_reward(reward):
    """The daily reward: a countdown that carries across runs and a collect button once it is up."""
    base = "/Menu/Daily Reward"
    # The payment and the reset are one write inside the countdown's CollectReward.
    collect = [call(f"{base}#RewardCountdown", "CollectReward"), call(f"{base}/Collect#PopUp", "DisablePopUp")]
    return {"name": "Daily Reward", "components": [rect((0, 0), (0, 0), (480, 150), (280, 95)), image("#16212ee6", 26, False),
                                                   {"type": "RewardCountdown", "_automaticStart": True,
                                                    "_countdownHours": reward["hours"], "_countdownMinutes": reward["minutes"],
                                                    "_countdownSeconds": reward["seconds"],
                                                    "_countdownText": f"{base}/Time#TextLabel", "_countdownTimeFormat": "hh\\:mm\\:ss",
                                                    "_readyText": "<b>READY!</b>",
                                                    "RewardReady": [call(f"{base}/Collect#PopUp", "EnablePopUp")],
                                                    "RewardCollected": [call("/Menu/Wallet#Wallet", "Add", reward["dollars"])]}],
            "children": [text_obj("Caption", f"DAILY REWARD  <b>{reward['dollars']} $</b>", (0, 1), (1, 1), (0, 50), (0, -38), 30, "#ff9d2e"),
                         text_obj("Time", "", (0, 0), (0.55, 0), (0, 70), (0, 50), 40, "#ffffff", bold=True),
                         dict(button("Collect", "COLLECT", (1, 0), (1, 0), (190, 70), (-110, 50), collect, color="#f2c94c",
                                     extra=[{"type": "PopUp"}], fsize=30), active=False)]}


def upgrade_shop(cars):
    """The kit's upgrade shop: its tables are the car templates' own upgrade tables."""
    shop = "/Menu/Upgrades"
    tables = []
    for e in cars:
        loader = component(car_template(e["template"]), "UpgradeLoader")
        tables.append({"engine": loader["enginePower"], "speed": loader["maxSpeed"], "brake": loader["brakeUpgrade"],
                       "prices": e["upgradePrices"]})
    rows, children = {}, [text_obj("Caption", "UPGRADES", (0.5, 1), (0.5, 1), (460, 60), (0, -40), 38, "#ff9d2e", bold=True)]
    for k, (part, caption, method) in enumerate([("engine", "ENGINE", "BuyEngine"), ("speed", "TOP SPEED", "BuySpeed"),
                                                 ("brake", "BRAKES", "BuyBrake")]):
        y = -100 - k * 78
        base = f"{shop}/{caption.title()}"
        children.append({"name": caption.title(), "components": [rect((0, 1), (1, 1), (-30, 74), (0, y)), image("#0c131b", 14, False)],
                         "children": [text_obj("Caption", caption, (0, 1), (0, 1), (300, 34), (165, -20), 26, "#9fb3c8", "left", True),
                                      text_obj("Value", "", (0, 0), (0, 0), (320, 40), (175, 22), 28, "#ffffff", "left"),
                                      button("Buy", "", (1, 0.5), (1, 0.5), (120, 60), (-70, 0), [call(f"{shop}#UpgradeShop", method)],
                                             color="#7ddc6f", fsize=28)]})
        rows[part] = {"value": f"{base}/Value#TextLabel", "price": f"{base}/Buy/Label#TextLabel", "button": f"{base}/Buy#Button"}
    children.append(text_obj("Status", "", (0, 0), (1, 0), (0, 36), (0, 22), 26, "#ff9d2e"))
    return {"name": "Upgrades", "components": [rect((1, 1), (1, 1), (500, 340), (-290, -470)), image("#16212ee6", 26, False),
                                               {"type": "UpgradeShop", "selector": "/Turntable/Cars#CarSelector", "cars": tables,
                                                "rows": rows, "statusText": f"{shop}/Status#TextLabel",
                                                "units": {"speed": " km/h"}}],
            "children": children}


def garage():
    cat = catalogue()
    cars = cat["cars"]
    objs = [transition_of("Garage")]
    objs.append({"name": "Sun", "rotation": [40, 150, 0], "components": [{"type": "Light", "color": "#fff4e0", "intensity": 1.0}]})
    # The showroom's "sky" is never seen (the cameras clear to the wall colour) but glass and
    # paint mirror it: a dark ceiling and floor with a narrow bright band of lights all round,
    # which runs along the flanks and across the glass as a studio's strip lights do.
    studio = {"shader": "Skybox/Gradient", "colors": {"_SkyColor": "#2a313c", "_HorizonColor": "#e6ebf0",
                                                       "_GroundColor": "#161b22"},
              "floats": {"_Exponent": 0.08, "_CloudCover": 0}}
    objs.append({"name": "Render Settings", "components": [{"type": "RenderSettings", "ambient": "#6a7488", "skybox": studio}]})
    # The showroom's view: the rig's free-look camera round the turntable, turned by a drag, a
    # finger (through OrbitCamera), the right stick, and zoomed by the wheel or a pinch.
    objs.append({"name": "Garage Camera", "tag": "MainCamera", "position": [0, 2.4, -7.4], "rotation": [12, 0, 0],
                 "components": [{"type": "Camera", "fieldOfView": 50, "clearFlags": "solidColor", "background": "#1b2430"},
                                {"type": "AudioListener"},
                                {"type": "FreeLookCamera", "target": "/Turntable", "lookOffset": [0, 0.3, 0],
                                 "xAxis": {"speed": 300, "value": 0, "damping": 0.12},
                                 "yAxis": {"speed": 150, "value": 12, "min": 3, "max": 50, "damping": 0.12},
                                 "radius": 7.8, "minRadius": 4.8, "maxRadius": 11, "zoomSpeed": 6, "zoomDamping": 0.15},
                                {"type": "OrbitCamera"}, {"type": "MainCamera"}] + image_effects()})
    # The second view: close to the turntable, whose drag turns the car and tilts this camera.
    objs.append({"name": "Turntable Camera", "active": False, "position": [0, 1.75, -6.8], "rotation": [14, 0, 0],
                 "components": [{"type": "Camera", "fieldOfView": 50, "clearFlags": "solidColor", "background": "#1b2430"}]})
    room = {"name": "Showroom", "children": [
        {"name": "Floor", "scale": [30, 0.1, 30], "position": [0, -0.05, 0],
         "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#2a313b"},
                        {"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Back Wall", "scale": [30, 8, 0.2], "position": [0, 4, 6],
         "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#39424e"}]},
        {"name": "Wall Stripe", "scale": [30, 0.3, 0.05], "position": [0, 2.2, 5.88],
         "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#ff9d2e"}]},
        {"name": "Turntable Rim", "scale": [6, 0.1, 6], "position": [0, 0.05, 0],
         "components": [{"type": "MeshShape", "mesh": "cylinder"}, {"type": "MeshRenderer", "color": "#ff9d2e"}]}]}
    objs.append(room)
    # The car stands on the turning top; the catalogue's instances are made under "Cars".
    objs.append({"name": "Turntable", "position": [0, 0.06, 0],
                 "components": [{"type": "ObjectRotation", "_camera": "/Turntable Camera#Camera", "_rotationSpeed": 5,
                                 "_radius": 7, "_angleY": -14, "_angleX": 180}], "children": [
        {"name": "Top", "scale": [5.6, 0.12, 5.6],
         "components": [{"type": "MeshShape", "mesh": "cylinder"}, {"type": "MeshRenderer", "color": "#4b5563"}]},
        {"name": "Cars", "position": [0, 0.1, 0], "rotation": [0, 150, 0], "components": [{"type": "CarSelector"}]}]})

    # "expand": the side columns keep clear of the middle on 4:3 tablets and of each other on wide phones.
    canvas = {"name": "Menu", "components": [{"type": "Canvas", "sortOrder": 10, "scaleMode": "expand"}], "children": [
        text_obj("Title", "<b>GARAGE</b>", (0, 1), (0, 1), (500, 100), (290, -80), 80, "#ffffff", "left"),
        {"name": "Wallet", "components": [rect((0, 1), (0, 1), (480, 80), (280, -175)), image("#16212ee6", 20, False),
                                          {"type": "Wallet", "_balanceText": "/Menu/Wallet/Amount#TextLabel",
                                           "onBalanceChanged": [call("/Menu/Statistics#Statistics", "LoadState")]}],
         "children": [text_obj("Caption", "DOLLARS", (0, 0), (0.5, 1), (0, 0), (0, 0), 30, "#9fb3c8"),
                      text_obj("Amount", "0 $", (0.5, 0), (1, 1), (0, 0), (-20, 0), 44, "#f2c94c", "right", True)]},
        button("Left Arrow", "<", (0.5, 0.5), (0.5, 0.5), (110, 150), (-385, 60), [call(GARAGE, "SelectLeft")],
               color="#16212ecc", text_color="#ffffff", fsize=72),
        button("Right Arrow", ">", (0.5, 0.5), (0.5, 0.5), (110, 150), (385, 60), [call(GARAGE, "SelectRight")],
               color="#16212ecc", text_color="#ffffff", fsize=72),
        {"name": "Car Info", "components": [rect((0.5, 0), (0.5, 0), (720, 220), (0, 310)), image("#16212ee6", 26, False)],
         "children": [car_stats(i, e, i == len(cars) - 2, cat["offerGate"]) for i, e in enumerate(cars)]},
        button("Play Button", "PLAY", (0.5, 0), (0.5, 0), (420, 120), (0, 110),
               [call("/Menu/Play Button#PlayButton", "SendDriveEvent"), call("/Menu/Play Button#TypeOfRaceButton", "ShowPopUp")],
               extra=[{"type": "PlayButton"}, {"type": "TypeOfRaceButton"}], fsize=52),
        # Over a locked car: its price and the way to buy it. Hidden (see-through) over an owned car.
        {"name": "Lock", "components": [rect((0.5, 0), (0.5, 0), (720, 150), (0, 110)), {"type": "UIGroup", "alpha": 0, "blocksPointer": False},
                                        {"type": "Lock"}],
         "children": [
             {"name": "Panel", "components": [full(), image("#0c131bf0", 26)]},
             text_obj("Caption", "<b>LOCKED</b>", (0, 0.5), (0, 0.5), (260, 60), (150, 25), 40, "#ff6f61"),
             {"name": "Price", "components": [rect((0, 0.5), (0, 0.5), (260, 60), (150, -30)),
                                              label("0 $", 44, "#f2c94c", bold=True), {"type": "PriceLabel"}]},
             button("Buy Button", "BUY", (1, 0.5), (1, 0.5), (300, 110), (-190, 0), [], color="#7ddc6f",
                    extra=[{"type": "BuyCarButton", "_carSelection": GARAGE,
                            "_purchaseFailed": [call("/Menu/Short Of Dollars#PopUp", "EnablePopUp")]}], fsize=48)]},
        {"name": "Paint", "components": [rect((1, 1), (1, 1), (500, 250), (-290, -160)), image("#16212ee6", 26, False),
                                         {"type": "ColorPicker", "Colors": cat["palette"]}],
         "children": [text_obj("Caption", "PAINT", (0.5, 1), (0.5, 1), (460, 60), (0, -42), 38, "#ff9d2e", bold=True)]},
        upgrade_shop(cars),
        {"name": "View", "components": [rect((0.5, 1), (0.5, 1), (360, 70), (0, -200)), image("#16212ecc", 20, False),
                                        {"type": "Menu.CameraMove", "Cameras": ["/Garage Camera", "/Turntable Camera"],
                                         "LeftArrow": "/Menu/View/Left#Button", "RightArrow": "/Menu/View/Right#Button"}],
         "children": [text_obj("Caption", "VIEW", (0.5, 0.5), (0.5, 0.5), (160, 60), (0, 0), 30, "#9fb3c8", bold=True),
                      button("Left", "<", (0, 0.5), (0, 0.5), (80, 60), (45, 0), [call("/Menu/View#Menu.CameraMove", "MoveLeft")],
                             color="#4a5a6b", text_color="#ffffff", fsize=40),
                      button("Right", ">", (1, 0.5), (1, 0.5), (80, 60), (-45, 0), [call("/Menu/View#Menu.CameraMove", "MoveRight")],
                             color="#4a5a6b", text_color="#ffffff", fsize=40)]},
        daily_reward(cat["dailyReward"]),
        {"name": "Statistics", "components": [rect((1, 0), (1, 0), (500, 380), (-290, 220)), image("#16212ee6", 26, False),
                                              {"type": "Statistics",
                                               "TotalPassed": "/Menu/Statistics/Passed Value#TextLabel",
                                               "TotalFailed": "/Menu/Statistics/Failed Value#TextLabel",
                                               "PassedLevels": "/Menu/Statistics/Levels Value#TextLabel",
                                               "TotalCollisions": "/Menu/Statistics/Collisions Value#TextLabel",
                                               "TotalScores": "/Menu/Statistics/Dollars Value#TextLabel",
                                               "levelXpTXT": "/Menu/Statistics/XP Value#TextLabel",
                                               "levelXP": "/Menu/Statistics/XP Bar#Slider"}],
         "children": [text_obj("Caption", "STATISTICS", (0.5, 1), (0.5, 1), (460, 70), (0, -50), 40, "#ff9d2e", bold=True)]}]}
    paint = [o for o in canvas["children"] if o["name"] == "Paint"][0]
    per_row = 7
    for i, colour in enumerate(cat["palette"]):
        row, col = divmod(i, per_row)
        # A light ring round each swatch, so the dark paints stand out from the panel.
        paint["children"].append({"name": f"Colour {i}", "components": [
            rect((0, 1), (0, 1), (56, 56), (52 + col * 66, -112 - row * 68)), image("#9fb3c866", 28),
            {"type": "Button", "onClick": [call("/Menu/Paint#ColorPicker", "SetColor", i)]}],
            "children": [{"name": "Swatch", "components": [rect((0.5, 0.5), (0.5, 0.5), (48, 48)), image(colour, 24, False)]}]})
    stats = [o for o in canvas["children"] if o["name"] == "Statistics"][0]["children"]
    for k, (name, cap) in enumerate([("Passed", "Levels passed"), ("Failed", "Levels failed"), ("Levels", "Levels completed"),
                                     ("Collisions", "Collisions"), ("Dollars", "Dollars")]):
        y = -100 - k * 44
        stats.append(text_obj(f"{name} Caption", cap, (0, 1), (0, 1), (300, 44), (180, y), 30, "#c8d4e0", "left"))
        stats.append(text_obj(f"{name} Value", "0", (1, 1), (1, 1), (200, 44), (-120, y), 32, "#ffffff", "right", True))
    stats.append(text_obj("XP Caption", "XP", (0, 1), (0, 1), (100, 44), (70, -330), 30, "#c8d4e0", "left"))
    stats.append({"name": "XP Bar", "components": [rect((0, 1), (0, 1), (280, 26), (260, -330)), image("#0c131b", 13),
                                                   {"type": "Slider", "min": 0, "max": 100, "value": 0, "wholeNumbers": True,
                                                    "interactable": False, "fill": "/Menu/Statistics/XP Bar/Fill#Image"}],
                  "children": [{"name": "Fill", "components": [full(), image("#7ddc6f", 13, False, fillMethod="horizontal", fillAmount=0)]}]})
    stats.append(text_obj("XP Value", "0", (1, 1), (1, 1), (100, 44), (-60, -330), 30, "#ffffff", "right", True))
    # Shown on the second garage arrival only; on in the scene as built, it decides when it wakes.
    rate = "/Menu/Rate Popup"
    stars = [{"name": f"Star {n}", "components": [rect((0.5, 0.5), (0.5, 0.5), (110, 110), (-260 + (n - 1) * 130, 40)),
                                                  image("#9fb3c8", 0, picture="ui/star_outline.png"),
                                                  {"type": "Star", "_starNumber": n, "_defaultStar": "ui/star_outline.png",
                                                   "_activeStar": "ui/star.png"},
                                                  {"type": "Button", "onClick": [call(f"{rate}/Star {n}#Star", "SendNumber")]}]}
             for n in range(1, 6)]
    canvas["children"].append(window("Rate Popup", "ENJOYING THE GAME?", "#ffffff", [
        text_obj("Question", "Tap the stars to rate the game.", (0.5, 0.5), (0.5, 0.5), (820, 60), (0, 140), 36, "#9fb3c8")] + stars + [
        button("Rate", "RATE", (0.5, 0.5), (0.5, 0.5), (320, 110), (-180, -170),
               [call(f"{rate}/Rate#RateButton", "CheckRateAttendance"), call(f"{rate}#PopUp", "DisablePopUp")],
               extra=[{"type": "RateButton"}]),
        button("Not Now", "NOT NOW", (0.5, 0.5), (0.5, 0.5), (320, 110), (180, -170), [call(f"{rate}#PopUp", "DisablePopUp")],
               color="#4a5a6b", text_color="#ffffff")], active=True,
        extra=[{"type": "RatePopUp", "_stars": [f"{rate}/Star {n}#Star" for n in range(1, 6)]}]))
    # Asked by the buy button; on in the scene as built, it hides itself once subscribed.
    canvas["children"].append(window("Confirmation", "BUY THIS CAR?", "#ffffff", [
        text_obj("Car Name", "", (0.5, 0.5), (0.5, 0.5), (820, 70), (0, 120), 44, "#ffffff", bold=True),
        text_obj("Price", "0 $", (0.5, 0.5), (0.5, 0.5), (820, 90), (0, 40), 64, "#f2c94c", bold=True),
        text_obj("Balance", "", (0.5, 0.5), (0.5, 0.5), (820, 50), (0, -30), 32, "#9fb3c8"),
        button("Confirm", "BUY", (0.5, 0.5), (0.5, 0.5), (320, 110), (-180, -170), [call(CONFIRM, "Confirm")], color="#7ddc6f"),
        button("Cancel", "CANCEL", (0.5, 0.5), (0.5, 0.5), (320, 110), (180, -170), [call(CONFIRM, "Cancel")],
               color="#4a5a6b", text_color="#ffffff")], active=True,
        extra=[{"type": "PurchaseConfirmation", "_carNameText": "/Menu/Confirmation/Car Name#TextLabel",
                "_priceText": "/Menu/Confirmation/Price#TextLabel", "_balanceText": "/Menu/Confirmation/Balance#TextLabel"}]))
    canvas["children"].append(window("Short Of Dollars", "NOT ENOUGH DOLLARS", "#ff6f61", [
        text_obj("Message", "Pass levels to earn the dollars for this car.", (0.5, 0.5), (0.5, 0.5), (820, 80), (0, 80), 36, "#ffffff"),
        button("OK", "OK", (0.5, 0.5), (0.5, 0.5), (320, 110), (0, -150), [call("/Menu/Short Of Dollars#PopUp", "DisablePopUp")])],
        extra=[{"type": "PopUp"}]))
    canvas["children"] += race_windows()
    settings_garage(objs, canvas)
    objs.append(canvas)
    # After the menu, so the panels that follow the shown car are listening when it first shows.
    objs.append({"name": "Garage", "components": [{"type": "CarSelection", "_carsTransform": "/Turntable/Cars",
                                                   "_carsData": [{"Prefab": e["template"], "Price": e["price"]} for e in cars],
                                                   "_carsStats": [f"/Menu/Car Info/{car_template(e['template'])['name']}" for e in cars]}]})
    # Shows the stored choice with its lock, once every panel listens.
    objs.append({"name": "Start", "components": [{"type": "StartCalls", "calls": [call(GARAGE, "UpdateIndex")]}]})
    return {"objects": objs}


# ---- The career's windows of the garage: the type of race (levels n/10 or free drive) and the
# levels window with a button per level of content/levels/levels.json.

RACE = "/Menu/Type Of Race"
LEVELS = "/Menu/Levels Window"
LEVEL_FACES = {"defaultForeground": "#3f8f4a", "inProgressForeground": "#ff9d2e", "lockedForeground": "#3a4350",
               "activeStar": "#f2c94c", "disabledStar": "#0c131b"}


def level_button(n, x, y):
    path = f"{LEVELS}/Level {n}"
    stars = [{"name": f"Star {k + 1}", "components": [rect((0.5, 0), (0.5, 0), (30, 30), (-40 + 40 * k, 30)), image("#0c131b", 15, False)]}
             for k in range(3)]
    return {"name": f"Level {n}", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (150, 160), (x, y)), image(LEVEL_FACES["lockedForeground"], 22), {"type": "Button"},
        {"type": "LevelGUI", "level": n, "_levelGUIData": f"{LEVELS}#LevelGUIData", "_foreground": f"{path}#Image",
         "_levelText": f"{path}/Number#TextLabel", "_stars": [f"{path}/Star {k + 1}#Image" for k in range(3)]}],
        "children": [text_obj("Number", str(n), (0.5, 0.5), (0.5, 0.5), (150, 90), (0, 22), 64, "#16212e", bold=True)] + stars}


def online_button():
    """The online variant: the free drive with a count of players online under its name. Its
    lock opens (OnlineMode) as the player picks it."""
    path = f"{RACE}/Online"
    b = button("Online", "", (0.5, 0.5), (0.5, 0.5), (290, 110), (155, -70),
               [call(f"{path}#OnlineMode", "ActivateOnline"), call(LOADER, "LoadOnline")], color="#4a5a6b", text_color="#ffffff",
               extra=[{"type": "OnlineMode", "_imageToChange": f"{path}/Lock#Image", "_unlockedImage": "ui/unlocked.png"}])
    b["children"] = [
        {"name": "Lock", "components": [rect((0, 0.5), (0, 0.5), (56, 56), (44, 0)), image("#ffd54f", 0, False, picture="ui/lock.png")]},
        text_obj("Label", "ONLINE", (0, 0.5), (1, 1), (-80, 0), (40, -4), 36, "#ffffff", bold=True),
        {"name": "Players", "components": [rect((0, 0), (1, 0.5), (-80, 0), (40, 6)), label("", 24, "#9fd3ff"),
                                           {"type": "OnlineRandomizer", "_minimumOnline": 812, "_maximumOnline": 2376,
                                            "_onlineTemplate": "{0:N0} players online",
                                            "_onlineText": f"{path}/Players#TextLabel"}]}]
    return b


def race_windows():
    count = len(level_entries())
    per_row = 5
    rows = (count + per_row - 1) // per_row
    buttons = []
    for i in range(count):
        row, col = divmod(i, per_row)
        buttons.append(level_button(i + 1, -340 + 170 * col, 90 - 185 * row + 92 * (rows - 2)))
    race = window("Type Of Race", "CHOOSE A RACE", "#ffffff", [
        button("Levels", "LEVELS", (0.5, 0.5), (0.5, 0.5), (600, 130), (0, 80), [call(f"{RACE}#TypeOfRaceWindow", "ShowLevelsWindow")]),
        text_obj("Progress", "0/10", (0.5, 0.5), (0.5, 0.5), (200, 60), (180, 80), 40, "#16212e", "right", True),
        button("Free Drive", "FREE DRIVE", (0.5, 0.5), (0.5, 0.5), (290, 110), (-155, -70), [call(LOADER, "LoadTraffic")],
               color="#4a5a6b", text_color="#ffffff", fsize=36),
        online_button(),
        button("Back", "BACK", (0.5, 0.5), (0.5, 0.5), (260, 80), (0, -215), [call(f"{RACE}/Back#TypeOfRaceButton", "HidePopUp")],
               color="#2b3644", text_color="#ffffff", extra=[{"type": "TypeOfRaceButton"}], fsize=32)],
        active=True, extra=[{"type": "TypeOfRaceWindow", "_levelsProgress": f"{RACE}/Progress#TextLabel"}])
    levels = window("Levels Window", "LEVELS", "#ff9d2e", buttons + [
        button("Back", "BACK", (0.5, 0.5), (0.5, 0.5), (260, 80), (0, -255), [call(f"{LEVELS}/Back#LevelsWindowButton", "HidePopUp")],
               color="#2b3644", text_color="#ffffff", extra=[{"type": "LevelsWindowButton"}], fsize=32)],
        active=True, extra=[{"type": "LevelsWindow"}, dict({"type": "LevelGUIData"}, **LEVEL_FACES)])
    return [race, levels]


# ---- Settings: the panel (on in the scene as built: it applies the stored choices when it
# starts, then hides), the loader that gives it the scene's ambience and main camera, and the
# garage's mirror floor.

TOGGLES = [("Ambient Sound", "AmbientSound", "Set_AmbientSound", "Ambient sound"),
           ("Sun Shafts", "Shaft", "Set_Shaft", "Sun shafts"),
           ("Colour Grading", "colorGrading", "Set_colorGrading", "Colour grading"),
           ("Bloom", "bloom", "Set_bloom", "Bloom"),
           ("Show FPS", "ShowFPS", "Set_ShowFPS", "Frame rate"),
           ("Vertical Sync", "vSync", "Set_vSync", "Vertical sync"),
           ("Share Analytics", "ShareAnalytics", "Set_ShareAnalytics", "Share analytics")]
# Options of the quality and resolution lists come from the renderer and the display at run time.
DROPDOWNS = [("Quality", "qualityDrop", "SetQualityLevel", "Quality", ["Medium"]),
             ("Resolution", "resolutionDrop", "SetResolution", "Resolution", ["1920 x 1080"]),
             ("Anti-Aliasing", "antiAliasing", "SetAntiAliasing", "Anti-aliasing", ["Off", "2x", "4x", "8x"]),
             ("Texture Quality", "textureSampler", "SetTextureSampler", "Texture quality", ["Full", "Half", "Quarter", "Eighth"])]
# Without a display (headless) the resolution choice offers these.
HEADLESS_RESOLUTIONS = [(1920, 1080), (1600, 900), (1280, 720)]


def settings_panel(parent):
    root = f"{parent}/Settings"
    me = f"{root}#Settings"
    rows = []
    for k, (name, field, handler, text) in enumerate(TOGGLES):
        path = f"{root}/{name}"
        rows.append({"name": name, "components": [
            rect((0.5, 0.5), (0.5, 0.5), (500, 64), (-290, 222 - 75 * k)), image("#ffffff12", 14),
            {"type": "Toggle", "checkmark": f"{path}/Box/Check", "onValueChanged": [call(me, handler)]}],
            "children": [{"name": "Box", "components": [rect((0, 0.5), (0, 0.5), (50, 50), (40, 0)), image("#0c131b", 10, False)],
                          "children": [{"name": "Check", "components": [rect((0.5, 0.5), (0.5, 0.5), (32, 32)),
                                                                        image("#ff9d2e", 7, False)]}]},
                         text_obj("Label", text, (0, 0.5), (0, 0.5), (400, 60), (290, 0), 34, "#ffffff", "left")]})
    for k, (name, field, handler, text, options) in enumerate(DROPDOWNS):
        path = f"{root}/{name}"
        y = 215 - 122 * k
        rows.append(text_obj(f"{name} Caption", text, (0.5, 0.5), (0.5, 0.5), (500, 44), (290, y), 30, "#9fb3c8", "left"))
        rows.append({"name": name, "components": [
            rect((0.5, 0.5), (0.5, 0.5), (500, 66), (290, y - 50)), image("#0c131b", 12),
            {"type": "Dropdown", "options": options, "value": 0, "caption": f"{path}/Label#TextLabel", "itemHeight": 62,
             "fontSize": 32, "listColor": "#0c131b", "itemColor": "#2b3644", "selectedColor": "#ff9d2e",
             "onValueChanged": [call(me, handler)]}],
            "children": [text_obj("Label", options[0], (0, 0), (1, 1), (-40, 0), (0, 0), 32, "#ffffff", "left"),
                         text_obj("Arrow", "v", (1, 0.5), (1, 0.5), (50, 60), (-30, 0), 30, "#ff9d2e", bold=True)]})
    rows.append(button("Back", "BACK", (0.5, 0.5), (0.5, 0.5), (300, 90), (0, -330), [call(f"{root}#PopUp", "DisablePopUp")],
                       color="#4a5a6b", text_color="#ffffff", fsize=34))
    fields = {"type": "Settings",
              "resolutionListWidth": [w for w, h in HEADLESS_RESOLUTIONS],
              "resolutionListHeight": [h for w, h in HEADLESS_RESOLUTIONS]}
    for name, field, *_ in TOGGLES:
        fields[field] = f"{root}/{name}#Toggle"
    for name, field, *_ in DROPDOWNS:
        fields[field] = f"{root}/{name}#Dropdown"
    panel = window("Settings", "SETTINGS", "#ff9d2e", rows, active=True, extra=[fields])
    for child in panel["children"]:
        if child["name"] == "Panel":
            child["components"][0]["size"] = [1200, 820]
        elif child["name"] == "Title":
            child["components"][0]["position"] = [0, 330]
    return panel


def settings_loader(ambience, camera):
    return {"name": "Settings Loader", "components": [{"type": "SettingsLoader", "AmbiantSound": f"{ambience}#SoundSource",
                                                       "mainCamera": f"{camera}#Camera"}]}


def ambience(name, volume):
    """The city's noise loop; the settings' ambient-sound choice plays or stops it."""
    return {"name": name, "components": [{"type": "SoundSource", "clip": "ambience", "loop": True, "volume": volume,
                                          "playOnStart": False}]}


def settings_city(objs, hud):
    objs.append(ambience("City Ambience", 0.25))
    objs.append(settings_loader("/City Ambience", "/Main Camera"))
    popup = [o for o in hud["children"] if o["name"] == "Leave Popup"][0]
    popup["children"].append(button("Settings", "SETTINGS", (0.5, 0.5), (0.5, 0.5), (400, 80), (0, -10),
                                    [call("/Driving HUD/Settings#PopUp", "EnablePopUp")], color="#2b3644",
                                    text_color="#ffffff", fsize=32))
    # Over the leave popup, which stays open under it: the game stays paused.
    hud["children"].append(settings_panel("/Driving HUD"))


def settings_garage(objs, canvas):
    # The showroom hears the street outside, more quietly.
    objs.append(ambience("Garage Ambience", 0.12))
    objs.append(settings_loader("/Garage Ambience", "/Garage Camera"))
    # Under the wallet: the top row is the banner's.
    canvas["children"].insert(1, button("Settings Button", "SETTINGS", (0, 1), (0, 1), (240, 76), (160, -268),
                                        [call("/Menu/Settings#PopUp", "EnablePopUp")], color="#16212ecc",
                                        text_color="#ffffff", fsize=30))
    canvas["children"].append(settings_panel("/Menu"))
    # The floor mirrors the car; the reflection's size follows the quality level (off on the lowest).
    room = [o for o in objs if o["name"] == "Showroom"][0]
    floor = [o for o in room["children"] if o["name"] == "Floor"][0]
    floor["components"] = [c for c in floor["components"] if c["type"] != "MeshRenderer"] + [
        {"type": "MeshRenderer", "material": {"shader": "Reflective", "color": "#2a313b", "glossiness": 0.5,
                                              "reflectivity": 0.35}},
        {"type": "MirrorReflection", "m_TextureSize": 512, "m_TextureSizeByQuality": [0, 256, 512, 512, 1024, 1024]}]


def mask_png(size, covered):
    """A white shape on transparency (tinted by the image colour), as PNG bytes: `covered(x, y)`
    says whether a point of the unit square, y down, is inside."""
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            cover = 0
            for sj in range(3):
                for si in range(3):
                    cover += covered((i + (si + 0.5) / 3) / size, (j + (sj + 0.5) / 3) / size)
            rows += bytes((255, 255, 255, round(255 * cover / 9)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def star_png(size, outline):
    """A white five-pointed star on transparency (tinted by the image colour), as PNG bytes."""
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rad = 0.48 if k % 2 == 0 else 0.2
        pts.append((0.5 + rad * math.cos(a), 0.5 - rad * math.sin(a)))

    def inside(x, y, shrink):
        cx, cy = 0.5, 0.5
        poly = [(cx + (px - cx) * shrink, cy + (py - cy) * shrink) for px, py in pts]
        hit = False
        for i in range(len(poly)):
            (x1, y1), (x2, y2) = poly[i], poly[i - 1]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    return mask_png(size, lambda x, y: inside(x, y, 1.0) and not (outline and inside(x, y, 0.72)))


def lock_png(size, opened):
    """A padlock, its shackle closed or lifted open on the right."""
    lift = 0.14 if opened else 0.0
    cx, cy, outer, inner = 0.5, 0.46 - lift, 0.21, 0.12

    def covered(x, y):
        if 0.18 <= x <= 0.82 and 0.46 <= y <= 0.92:
            return True
        ring = inner <= math.hypot(x - cx, y - cy) <= outer
        if y <= cy:
            return ring
        leg = cx - outer <= x <= cx - inner or (not opened and cx + inner <= x <= cx + outer)
        return leg and y <= 0.46

    return mask_png(size, covered)


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
    elif len(sys.argv) != 1:
        sys.exit("usage: gen_scenes.py [--out DIR]")
    os.makedirs(os.path.join(OUT, "scenes"), exist_ok=True)
    for name, build in (("City", city), ("Garage", garage)):
        data = build()
        with open(os.path.join(OUT, "scenes", name + ".json"), "w") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")
    os.makedirs(os.path.join(OUT, "ui"), exist_ok=True)
    for name, outline in (("star", False), ("star_outline", True)):
        with open(os.path.join(OUT, "ui", name + ".png"), "wb") as f:
            f.write(star_png(96, outline))
    for name, opened in (("lock", False), ("unlocked", True)):
        with open(os.path.join(OUT, "ui", name + ".png"), "wb") as f:
            f.write(lock_png(64, opened))


if __name__ == "__main__":
    main()
