#!/usr/bin/env python3
"""Writes content/scenes/City.json and Garage.json whole, from this file and
content/levels/levels.json. Hand-made parts of a scene are templates of their own that
the scene references, never edits in the scene file: each scene's "Transition" object
(its ad coordinator and animator) is content/Prefabs/Transitions/<scene>.json.
Run: python3 tools/gen_scenes.py [--out DIR] (DIR stands in for content/)."""
import json, os, sys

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


def driving_hud():
    inp = "/Car Controls#InputSystem"
    hud = {"name": "Driving HUD", "components": [{"type": "Canvas", "sortOrder": 10}], "children": []}
    ch = hud["children"]
    ch.append({"name": "Level Panel", "components": [rect((0, 1), (0, 1), (380, 120), (210, -90)), image("#16212ecc", 20, False),
                                                     {"type": "Timer", "timerLabel": "/Driving HUD/Level Panel/Time#TextLabel"}],
               "children": [text_obj("Caption", "TIME", (0, 1), (1, 1), (0, 40), (0, -28), 26, "#9fb3c8", bold=True),
                            text_obj("Time", "00 : 00 : 00", (0, 0), (1, 0), (0, 70), (0, 42), 48, "#ffffff", bold=True)]})
    ch.append(button("Pause Button", "II", (1, 1), (1, 1), (110, 110), (-90, -90),
                     [call("/Driving HUD/Pause Button#PauseButton", "ShowPopUp")], color="#16212ecc", text_color="#ffffff",
                     extra=[{"type": "PauseButton"}], fsize=44))
    ch.append(button("Camera Button", "CAM", (1, 1), (1, 1), (110, 110), (-220, -90),
                     [call("/Driving HUD/Camera Button#CameraSwitch", "NextCamera")], color="#16212ecc", text_color="#ffffff",
                     extra=[{"type": "CameraSwitch", "cameras": ["/Main Camera", "/Top Camera", "/Hood Camera"]}], fsize=30))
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
        button("Yes", "LEAVE", (0.5, 0.5), (0.5, 0.5), (320, 110), (-180, -150), [call(LOADER, "LoadGarage")]),
        button("No", "KEEP DRIVING", (0.5, 0.5), (0.5, 0.5), (320, 110), (180, -150),
               [call("/Driving HUD/Leave Popup/No#LeaveCancelButton", "HidePopUp")], color="#4a5a6b", text_color="#ffffff",
               extra=[{"type": "LeaveCancelButton"}], fsize=34)], active=True, extra=[{"type": "LeaveLevelPopup"}]))
    ch.append(window("Finished Window", "LEVEL COMPLETE", "#7ddc6f", [
        text_obj("Message", "Parked like a pro!", (0.5, 0.5), (0.5, 0.5), (820, 80), (0, 90), 40, "#ffffff"),
        button("Next Level", "NEXT LEVEL", (0.5, 0.5), (0.5, 0.5), (340, 110), (-190, -150),
               [call("/Driving HUD/Finished Window/Next Level#NextLevelButton", "IncreaseLevelIndex"), call(LOADER, "LoadLevels")],
               extra=[{"type": "NextLevelButton"}]),
        button("Garage", "GARAGE", (0.5, 0.5), (0.5, 0.5), (340, 110), (190, -150), [call(LOADER, "LoadGarage")],
               color="#4a5a6b", text_color="#ffffff")], extra=[{"type": "FinishedLevelStatsPopUp"}, {"type": "LevelStatusPopUp"}]))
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
    return hud


def sky_and_sun():
    return [{"name": "Sun", "rotation": [50, 35, 0], "components": [{"type": "Light", "color": "#fff4e0", "intensity": 1.1}]},
            {"name": "Render Settings", "components": [{"type": "RenderSettings", "ambient": "#8090a8", "fog": True,
                                                       "fogColor": "#c9d6e3", "fogStart": 150, "fogEnd": 600}]}]


def city():
    objs = [transition_of("City")] + sky_and_sun()
    objs.append({"name": "City", "template": "Prefabs/City/Streets"})
    levels = {"name": "Levels", "components": [{"type": "LevelsSetup", "_instantiateCarScript": "/Car Spawner#InstantiateCar"}],
              "children": [{"template": f"Prefabs/Levels/Level{i:02}"} for i in range(1, len(level_entries()) + 1)]}
    objs.append(levels)
    objs.append({"name": "Free Mode", "children": [
        {"name": "Spawn Point", "position": [2, 0.6, 20], "rotation": [0, 0, 0]},
        {"name": "Welcome Sign", "position": [10, 0.15, 30], "rotation": [0, -90, 0], "children": [
            {"name": "Board", "position": [0, 3, 0], "scale": [4, 1.6, 0.15],
             "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#1565c0"}]},
            {"name": "Post", "position": [0, 1.2, 0], "scale": [0.15, 1.2, 0.15],
             "components": [{"type": "MeshShape", "mesh": "cylinder"}, {"type": "MeshRenderer", "color": "#4a525a"}]}]}]})
    objs.append({"name": "Mode", "components": [{"type": "ModeSetter", "_levelsAssets": ["/Levels", "/Driving HUD/Level Panel"],
                                                 "_freemodeAssets": ["/Free Mode"]}]})
    objs.append({"name": "Car Spawner", "components": [{"type": "InstantiateCar", "spawnTransform": "/Free Mode/Spawn Point"}]})
    objs.append({"name": "Main Camera", "tag": "MainCamera", "position": [2, 4, 10],
                 "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 900, "clearFlags": "skybox"},
                                {"type": "SmoothFollow", "_distance": 7.5, "_height": 3.2, "_offset": [0, 1.0, 0]},
                                {"type": "AudioListener"}]})
    objs.append({"name": "Top Camera", "active": False, "position": [0, 20, 0],
                 "components": [{"type": "Camera", "fieldOfView": 55, "far": 900, "clearFlags": "skybox"},
                                {"type": "CarCameraRig", "_offset": [0, 22, -10], "_lookAt": [0, 0, 3], "_damping": 4}]})
    objs.append({"name": "Hood Camera", "active": False, "position": [0, 2, 0],
                 "components": [{"type": "Camera", "fieldOfView": 70, "near": 0.1, "far": 900, "clearFlags": "skybox"},
                                {"type": "CarCameraRig", "_offset": [0, 1.55, 0.4], "_lookAt": [0, 1.2, 14], "_damping": 0}]})
    objs.append({"name": "Car Controls", "components": [
        {"type": "CustomInputSystem", "controllType": "Keyboard", "_controllType": "Keyboard", "autoSwitch": False,
         "arrowKeys": "/Driving HUD/Mobile Controls/Arrows"},
        {"type": "CameraManager", "cameras": ["/Main Camera", "/Top Camera", "/Hood Camera"], "startIndex": 0}]})
    objs.append({"name": "City Ambience", "components": [{"type": "SoundSource", "clip": "ambience", "loop": True, "volume": 0.25, "playOnStart": True}]})
    objs.append(driving_hud())
    return {"objects": objs}


def garage():
    objs = [transition_of("Garage")]
    objs.append({"name": "Sun", "rotation": [40, 150, 0], "components": [{"type": "Light", "color": "#fff4e0", "intensity": 1.0}]})
    objs.append({"name": "Render Settings", "components": [{"type": "RenderSettings", "ambient": "#6a7488"}]})
    objs.append({"name": "Garage Camera", "tag": "MainCamera", "position": [4.8, 2.1, -5.6], "rotation": [10, -40, 0],
                 "components": [{"type": "Camera", "fieldOfView": 50, "clearFlags": "solidColor", "background": "#1b2430"},
                                {"type": "AudioListener"}]})
    room = {"name": "Showroom", "children": [
        {"name": "Floor", "scale": [30, 0.1, 30], "position": [0, -0.05, 0],
         "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#2a313b"},
                        {"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Back Wall", "scale": [30, 8, 0.2], "position": [0, 4, 6],
         "components": [{"type": "MeshShape", "mesh": "box"}, {"type": "MeshRenderer", "color": "#39424e"}]},
        {"name": "Turntable", "scale": [6, 0.1, 6], "position": [0, 0.05, 0],
         "components": [{"type": "MeshShape", "mesh": "cylinder"}, {"type": "MeshRenderer", "color": "#ff9d2e"}]},
        {"name": "Turntable Top", "scale": [5.6, 0.12, 5.6], "position": [0, 0.06, 0],
         "components": [{"type": "MeshShape", "mesh": "cylinder"}, {"type": "MeshRenderer", "color": "#4b5563"}]}]}
    objs.append(room)
    objs.append({"name": "Show Car", "template": "Prefabs/Cars/01_Hatchback", "position": [0, 0.4, 0], "rotation": [0, 150, 0]})
    # A button for each level that has its route; levels not built yet stay off the menu.
    built = [i + 1 for i, d in enumerate(level_entries()) if "checkpoints" in d]
    canvas = {"name": "Menu", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [
        text_obj("Title", "<b>GARAGE</b>", (0, 1), (0, 1), (700, 110), (400, -110), 84, "#ffffff", "left"),
        text_obj("Subtitle", "Pick a level or take the city for a spin.", (0, 1), (0, 1), (900, 60), (500, -190), 34, "#9fb3c8", "left"),
        {"name": "Levels Panel", "components": [rect((0, 0.5), (0, 0.5), (560, 206 + 118 * len(built)), (340, -40)),
                                                image("#16212ee6", 26, False)],
         "children": [text_obj("Caption", "LEVELS", (0.5, 1), (0.5, 1), (500, 70), (0, -55), 40, "#ff9d2e", bold=True)] + [
            button(f"Level {n}", f"LEVEL {n}", (0.5, 1), (0.5, 1), (460, 96), (0, -150 - (n - 1) * 118),
                   [call(f"/Menu/Levels Panel/Level {n}#QuickLevelButton", "StartLevel")],
                   extra=[{"type": "QuickLevelButton", "_levelNumber": n}]) for n in built] + [
            button("Free Drive", "FREE DRIVE", (0.5, 1), (0.5, 1), (460, 96), (0, -150 - 118 * len(built)), [call(LOADER, "LoadTraffic")],
                   color="#4a5a6b", text_color="#ffffff")]},
        {"name": "Statistics", "components": [rect((1, 0), (1, 0), (560, 420), (-320, 260)), image("#16212ee6", 26, False),
                                              {"type": "Statistics",
                                               "TotalPassed": "/Menu/Statistics/Passed Value#TextLabel",
                                               "TotalFailed": "/Menu/Statistics/Failed Value#TextLabel",
                                               "PassedLevels": "/Menu/Statistics/Levels Value#TextLabel",
                                               "TotalCollisions": "/Menu/Statistics/Collisions Value#TextLabel",
                                               "TotalScores": "/Menu/Statistics/Dollars Value#TextLabel",
                                               "levelXpTXT": "/Menu/Statistics/XP Value#TextLabel",
                                               "levelXP": "/Menu/Statistics/XP Bar#Slider"}],
         "children": [text_obj("Caption", "STATISTICS", (0.5, 1), (0.5, 1), (500, 70), (0, -50), 40, "#ff9d2e", bold=True)]}]}
    stats = canvas["children"][-1]["children"]
    for k, (name, cap) in enumerate([("Passed", "Levels passed"), ("Failed", "Levels failed"), ("Levels", "Levels completed"),
                                     ("Collisions", "Collisions"), ("Dollars", "Dollars")]):
        y = -110 - k * 46
        stats.append(text_obj(f"{name} Caption", cap, (0, 1), (0, 1), (340, 44), (200, y), 30, "#c8d4e0", "left"))
        stats.append(text_obj(f"{name} Value", "0", (1, 1), (1, 1), (200, 44), (-130, y), 32, "#ffffff", "right", True))
    stats.append(text_obj("XP Caption", "XP", (0, 1), (0, 1), (100, 44), (80, -360), 30, "#c8d4e0", "left"))
    stats.append({"name": "XP Bar", "components": [rect((0, 1), (0, 1), (320, 26), (290, -360)), image("#0c131b", 13),
                                                   {"type": "Slider", "min": 0, "max": 100, "value": 0, "wholeNumbers": True,
                                                    "interactable": False, "fill": "/Menu/Statistics/XP Bar/Fill#Image"}],
                  "children": [{"name": "Fill", "components": [full(), image("#7ddc6f", 13, False, fillMethod="horizontal", fillAmount=0)]}]})
    stats.append(text_obj("XP Value", "0", (1, 1), (1, 1), (100, 44), (-60, -360), 30, "#ffffff", "right", True))
    objs.append(canvas)
    return {"objects": objs}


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


if __name__ == "__main__":
    main()
