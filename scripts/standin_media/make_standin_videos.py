#!/usr/bin/env python3
"""Makes every video the stand-in serves, each from its own lesson: the course lessons the
fixtures list (their titles, chapters, teachers, timed texts and listed lengths), the sound
trainer's and the compare courses' sound videos (sounds.json, the compare courses' word list) and
the exam's introduction (intros.json).

    make_standin_videos.py --data <fixture folder> --compare-words <xml> --out <folder>
                           --stamp <file> [--jobs <n>]

A listing that names one file twice with different titles or lengths is an error: every lesson
has a file of its own.
"""

import argparse
import concurrent.futures
import json
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ElementTree

from render_lesson_video import RenderError, render

HERE = os.path.dirname(os.path.abspath(__file__))
STANDIN_ADDRESS = re.compile(r"^https?://\{standin\}/")
CONTENT_HOST = "content/"  # the content host's folder on the stand-in: the same files
VIDEO_KEYS = ("mp4Url", "videoUrl")
COMPARE_FOLDER = "zeltest/video/duibi"
COMPARE_TEACHERS = {"lin": "林老师", "zhou": "周老师"}
COMPARE_LAST_INITIALS_COURSE = 7
# The compare videos' file names where they differ from the course titles (ü as u + U+0308).
COMPARE_FILES = {"z-zh": "zh-z", "c-ch": "ch-c", "s-sh": "sh-s", "j-q-x": "jqx-zcs",
                 "ün-iong": "u\u0308n-iong"}
COMPARE_TITLES = {"j-q-x": "j q x 与 z c s"}
TONE_MARKS = {"a": "āáǎà", "e": "ēéěè", "i": "īíǐì", "o": "ōóǒò", "u": "ūúǔù", "ü": "ǖǘǚǜ"}
TIMED_LINE = re.compile(r"^(#\*)?\[(\d+):(\d+)[:.](\d+)\](.*)$")
WORD_WITH_PINYIN = re.compile(r"([^\s()（）]+?)\s*\(([^)]*)\)")


def content_path(url):
    """The file below the content folder that a stand-in address names."""
    path = STANDIN_ADDRESS.sub("", url)
    return path[len(CONTENT_HOST):] if path.startswith(CONTENT_HOST) else path


def load_json(path):
    with open(path, encoding="utf-8") as source:
        return json.load(source)


# -- pinyin -------------------------------------------------------------------------------------


def marked_syllable(syllable):
    """"lv4" -> "lǜ"; a syllable without a tone number is returned as written."""
    match = re.fullmatch(r"([a-zü:v]+)([1-5])", syllable.lower())
    if not match:
        return syllable
    letters = match.group(1).replace("u:", "ü").replace("v", "ü")
    tone = int(match.group(2))
    if tone == 5:
        return letters
    if "a" in letters or "e" in letters:
        at = letters.index("a" if "a" in letters else "e")
    elif "ou" in letters:
        at = letters.index("o")
    else:
        vowels = [i for i, ch in enumerate(letters) if ch in TONE_MARKS]
        if not vowels:
            return letters
        at = vowels[-1]
    return letters[:at] + TONE_MARKS[letters[at]][tone - 1] + letters[at + 1:]


def marked(pinyin):
    reading = pinyin.split("@")[-1]
    return "".join(marked_syllable(s) for s in reading.split())


def speech(voice, text):
    return {"voice": voice, "text": text}


# -- timed texts --------------------------------------------------------------------------------


def timed_slides(path):
    """A lesson's timed text as slides that start where its lines are timed: a line of words
    each with its pinyin becomes cells, a sentence a line with its pinyin under it."""
    slides = []
    with open(path, encoding="utf-8") as source:
        for raw in source:
            match = TIMED_LINE.match(raw.strip())
            if not match:
                continue
            minutes, seconds, hundredths, body = match.group(2, 3, 4, 5)
            at = int(minutes) * 60 + int(seconds) + int(hundredths) / 100
            body = re.sub(r"「[^」]*」", "", body).replace("//", "")
            words = WORD_WITH_PINYIN.findall(body)
            plain = WORD_WITH_PINYIN.sub(lambda m: m.group(1), body).strip()
            if not words:
                slide = {"lines": [plain]}
            elif WORD_WITH_PINYIN.sub("", body).strip() == "":
                slide = {"cells": [{"text": w, "pinyin": marked(p)} for w, p in words]}
                plain = " ".join(w for w, _ in words)
            else:
                slide = {"lines": [plain, " ".join(marked(p) for _, p in words)]}
            slide["at"] = at
            slide["speech"] = [speech("cmn", plain)]
            slides.append(slide)
    return slides


# -- course lessons from the listings -----------------------------------------------------------


class Topics:
    def __init__(self, path):
        self.topics = load_json(path)["topics"]

    def of(self, *titles):
        for title in titles:
            for topic in self.topics:
                if any(word in (title or "") for word in topic["words"]):
                    return topic
        return self.topics[-1]


def topic_slides(topic):
    slides = [{"lines": topic["lines"], "speech": [speech("cmn", "".join(topic["lines"]))]}]
    if topic["examples"]:
        slides.append({
            "cells": [{"text": t, "pinyin": p} for t, p in topic["examples"]],
            "lines": ["请跟读"],
            "speech": [speech("cmn", "请跟读。" + "，".join(t for t, _ in topic["examples"]))],
        })
    return slides


def listed_videos(data):
    """(relative file, lesson fields) for every video a fixture lists."""
    found = []

    def walk(node, context, source):
        if isinstance(node, list):
            for item in node:
                walk(item, context, source)
            return
        if not isinstance(node, dict):
            return
        context = dict(context)
        for key in ("title", "chapterName", "contentName", "teacherName", "teacherDescription"):
            if isinstance(node.get(key), str):
                context[key] = node[key]
        teacher = node.get("courseTeacher")
        if isinstance(teacher, dict):
            context["teacherName"] = teacher.get("teacherName", "")
            context["teacherDescription"] = teacher.get("teacherDescription", "")
        for key in VIDEO_KEYS:
            url = node.get(key)
            if isinstance(url, str) and STANDIN_ADDRESS.match(url) and url.endswith(".mp4"):
                found.append((content_path(url), dict(context, seconds=node.get("mp4Duration"),
                                         txtUrl=node.get("txtUrl"), source=source)))
        for key, value in node.items():
            if key != "courseTeacher":
                walk(value, context, source)

    for folder in ("records", "api"):
        for root, _, files in sorted(os.walk(os.path.join(data, folder))):
            for name in sorted(files):
                path = os.path.join(root, name)
                if not name.endswith(".json"):
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                # Some replies are not JSON (empty bodies, HTML); they list no videos.
                if ".mp4" in text:
                    walk(json.loads(text), {}, os.path.relpath(path, data))
    return found


def course_lesson(path, lesson, data, topics):
    title = lesson.get("contentName") or lesson.get("title")
    course = lesson.get("title", "")
    teacher = lesson.get("teacherName", "")
    heading = [course, lesson.get("chapterName", ""), title]
    lines = [line for line in heading if line] + ([f"主讲：{teacher}"] if teacher else [])
    said = "。".join(line for line in heading if line) + (f"。主讲，{teacher}。" if teacher else "。")
    slides = [{"lines": lines, "speech": [speech("cmn", said)]}]
    text = lesson.get("txtUrl")
    if isinstance(text, str) and STANDIN_ADDRESS.match(text):
        # The timed text says where each line is read: the video follows it.
        slides = timed_slides(os.path.join(data, "content", content_path(text))) or slides
    else:
        about = [line for line in re.split(r"\r?\n", lesson.get("teacherDescription", "")) if line]
        if about:
            spoken = ([teacher] if teacher else []) + about
            slides.append({"lines": [f"关于{teacher or '老师'}"] + about,
                           "speech": [speech("cmn", "，".join(spoken) + "。")]})
        slides += topic_slides(topics.of(title, course))
    footer = " · ".join(part for part in (course, teacher) if part)
    return {"output": path, "seconds": lesson.get("seconds"), "title": title,
            "footer": footer, "slides": slides}


# -- sounds -------------------------------------------------------------------------------------


def sound_lesson(path, sound):
    cells = [{"text": sound["shown"], "pinyin": sound["kind"]}]
    slides = [{"cells": cells, "speech": [speech("cmn-latn-pinyin", sound["say"])] * 2}]
    if sound["examples"]:
        slides.append({
            "cells": [{"text": t, "pinyin": p} for t, p in sound["examples"]],
            "speech": [speech("cmn", "，".join(t for t, _ in sound["examples"]))],
        })
    return {"output": path, "portrait": True, "title": f"{sound['kind']} {sound['shown']}",
            "slides": slides}


def compare_lessons(words_xml, sounds):
    """Both teachers' videos of every compare course, from the courses' test words."""
    says = {name: s["say"] for name, s in sounds["sounds"].items()}
    says.update({s["shown"]: s["say"] for s in sounds["sounds"].values()})
    says.update(sounds["letters"])
    tree = ElementTree.parse(words_xml)
    titles = re.findall(r"<!--\s*(\S+)\s*-->\s*<item>", open(words_xml, encoding="utf-8").read())
    items = tree.getroot().findall("./string-array/item")
    if len(titles) != len(items):
        raise RenderError(f"{words_xml}: every item needs its title in a comment before it")
    lessons = []
    for number, (title, item) in enumerate(zip(titles, items), 1):
        words = [(w, marked(p.replace(",", " "))) for w, p in
                 re.findall(r"([\u4e00-\u9fff]+)\{\d+\}\(([^)]*)\)", item.text or "")][:6]
        letters = unicodedata.normalize("NFC", title).split("-")
        missing = [letter for letter in letters if letter not in says]
        if missing:
            raise RenderError(f"sounds.json: no reading for the letters {missing} of {title}")
        folder = "shengmu" if number <= COMPARE_LAST_INITIALS_COURSE else "yunmu"
        shown = COMPARE_TITLES.get(title, " 与 ".join(letters))
        for teacher, name in COMPARE_TEACHERS.items():
            lessons.append({
                "output": f"{COMPARE_FOLDER}/{teacher}/{folder}/1920/"
                          f"{COMPARE_FILES.get(title, title)}.mp4",
                "portrait": True,
                "title": shown,
                "footer": f"{name} · 发音对比",
                "slides": [
                    {"cells": [{"text": l, "pinyin": ""} for l in letters],
                     "lines": [f"{shown} 辨析"],
                     "speech": [speech("cmn-latn-pinyin", says[l]) for l in letters]},
                    {"cells": [{"text": w, "pinyin": p} for w, p in words],
                     "speech": [speech("cmn", "，".join(w for w, _ in words))]},
                ],
            })
    return lessons


# -- all ----------------------------------------------------------------------------------------


def descriptions(data, words_xml):
    topics = Topics(os.path.join(HERE, "topics.json"))
    sounds = load_json(os.path.join(HERE, "sounds.json"))
    chosen = {}
    for path, lesson in listed_videos(data):
        described = course_lesson(path, lesson, data, topics)
        earlier = chosen.get(path)
        if earlier and (earlier["title"], earlier["seconds"]) != (described["title"],
                                                                   described["seconds"]):
            raise RenderError(f"{lesson['source']}: {path} is listed for both "
                              f"{earlier['title']!r} and {described['title']!r}; "
                              "give each lesson a file of its own")
        chosen.setdefault(path, described)
    for name, sound in sounds["sounds"].items():
        chosen[f"zel/voice/common/{name}.mp4"] = sound_lesson(f"zel/voice/common/{name}.mp4",
                                                              sound)
    for name, syllable in sounds["syllables"].items():
        chosen[f"zel/voice/compare/{name}.mp4"] = sound_lesson(
            f"zel/voice/compare/{name}.mp4", syllable)
    for lesson in compare_lessons(words_xml, sounds):
        chosen[lesson["output"]] = lesson
    for intro in load_json(os.path.join(HERE, "intros.json"))["intros"]:
        chosen[intro["output"]] = intro
    return list(chosen.values())


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True)
    parser.add_argument("--compare-words", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    options = parser.parse_args(argv[1:])
    try:
        lessons = descriptions(options.data, options.compare_words)
        for lesson in lessons:
            lesson["output"] = os.path.join(options.out, lesson["output"])
        with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
            list(pool.map(render, lessons))
    except (OSError, ValueError, RenderError) as error:
        print(f"make_standin_videos: {error}", file=sys.stderr)
        return 1
    with open(options.stamp, "w", encoding="utf-8") as stamp:
        stamp.write(f"{len(lessons)} videos\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
