#!/usr/bin/env python3
"""Renders one lesson video: slides of text drawn with a CJK font, the text spoken by espeak-ng,
each slide shown while its speech plays, padded with silence and the last slide to the lesson's
length. Small on purpose (one frame a second, a long GOP, low-rate mono AAC): the stand-in serves
dozens of them and they are made at build time.

    render_lesson_video.py <description.json>

A description is a JSON object:
    output       the mp4 to write (written under a temporary name, renamed when complete)
    seconds      the length; absent: the speech and a short pause, to the next whole second
    portrait     true for a 360x640 picture (the sound trainer's panels), else 640x360
    title        shown in the band at the top of every slide
    footer       optional small line under the title band, clear of a player's controls, which
                 cover the bottom of the picture
    fonts        optional {"regular": pattern, "bold": pattern} (fontconfig); Noto Sans CJK SC by
                 default
    slides       list of {"lines": [...], "cells": [{"text": "爸", "pinyin": "bà"}, ...],
                 "speech": [{"voice": "cmn" | "cmn-latn-pinyin", "text": "..."}, ...],
                 "at": optional second at which the slide starts (timed texts point there)}
"""

import functools
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

# Named through fontconfig: the collection's first face is the Japanese one, whose glyphs differ
# from the simplified forms a learner reads.
FONT_REGULAR = "Noto Sans CJK SC"
FONT_BOLD = "Noto Sans CJK SC:weight=bold"
VOICES = ("cmn", "cmn-latn-pinyin")
SAMPLE_RATE = 22050  # espeak-ng's own rate
SPEECH_RATE = 150  # words a minute
FASTEST_RATE = 450  # espeak-ng's limit
GAP_SECONDS = 0.4  # after each slide's speech

BACKGROUND = "0xF4F8F7"
BAND = "0x2CB5C2"
TEXT = "0x203D40"
PINYIN = "0x1A8C99"
FOOTER = "0x6A8587"


class RenderError(Exception):
    pass


class Layout:
    def __init__(self, portrait):
        self.width, self.height = (360, 640) if portrait else (640, 360)
        self.band = 72 if portrait else 60
        self.title_size = 26 if portrait else 28
        self.line_size = 22 if portrait else 24
        self.cell_size = 56 if portrait else 60
        self.pinyin_size = 22 if portrait else 24
        self.margin = 24
        self.footer_size = 15


def text_width_em(text):
    """Width in ems: a CJK character is one em, Latin letters about half."""
    return sum(1.0 if ord(ch) > 0x2E7F else 0.56 for ch in text)


def wrap(text, font_size, width):
    """Greedy wrap by character, preferring a break after punctuation or a space."""
    limit = width / font_size
    lines, current = [], ""
    for ch in text:
        if text_width_em(current + ch) > limit and current:
            cut = max(current.rfind(p) for p in "，。、；：！？ ,")
            if cut >= len(current) // 2:
                lines.append(current[: cut + 1].rstrip())
                current = current[cut + 1 :].lstrip()
            else:
                lines.append(current)
                current = ""
        current += ch
    if current.strip():
        lines.append(current.strip())
    return lines


def filter_path(path):
    """A file name as one filter-graph option value."""
    escaped = path.replace("\\", "\\\\").replace("'", "\\'").replace(":", "\\:")
    return "'" + escaped + "'"


class Renderer:
    def __init__(self, description, workdir):
        self.description = description
        self.work = workdir
        self.layout = Layout(bool(description.get("portrait")))
        self.regular, self.bold = fonts_of(description)
        self.text_files = 0

    # -- checks ------------------------------------------------------------------------------

    @staticmethod
    def check(description):
        if not isinstance(description, dict):
            raise RenderError("the description must be a JSON object")
        output = description.get("output")
        if not isinstance(output, str) or not output.endswith(".mp4"):
            raise RenderError("output must name an .mp4 file")
        title = description.get("title")
        if not isinstance(title, str) or not title.strip():
            raise RenderError(f"{output}: the title is empty")
        seconds = description.get("seconds")
        if seconds is not None and (
            isinstance(seconds, bool) or not isinstance(seconds, (int, float)) or seconds <= 0
        ):
            raise RenderError(f"{output}: seconds must be a positive number")
        slides = description.get("slides")
        if not isinstance(slides, list) or not slides:
            raise RenderError(f"{output}: there are no slides")
        for number, slide in enumerate(slides, 1):
            if not isinstance(slide, dict) or not (slide.get("lines") or slide.get("cells")):
                raise RenderError(f"{output}: slide {number} has neither lines nor cells")
            at = slide.get("at", 0)
            if isinstance(at, bool) or not isinstance(at, (int, float)) or at < 0:
                raise RenderError(f"{output}: slide {number} starts at a bad time")
            for part in slide.get("speech", []):
                if part.get("voice") not in VOICES or not str(part.get("text", "")).strip():
                    raise RenderError(f"{output}: slide {number} has a bad speech part")
        for font in fonts_of(description):
            if not font_installed(font):
                raise RenderError(f"the CJK font {font} is missing (install fonts-noto-cjk)")
        for tool in ("ffmpeg", "espeak-ng"):
            if shutil.which(tool) is None:
                raise RenderError(f"{tool} is not installed")

    # -- speech ------------------------------------------------------------------------------

    def speak(self, slide_index, slide, rate):
        """The slide's speech as 16-bit mono samples at SAMPLE_RATE."""
        parts = []
        for number, part in enumerate(slide.get("speech", [])):
            wav = os.path.join(self.work, f"speech{slide_index}_{number}.wav")
            run(["espeak-ng", "-v", part["voice"], "-s", str(rate), "-w", wav, part["text"]])
            with wave.open(wav, "rb") as reader:
                if reader.getframerate() != SAMPLE_RATE or reader.getsampwidth() != 2:
                    raise RenderError("espeak-ng wrote an unexpected sample format")
                parts.append(reader.readframes(reader.getnframes()))
        return silence(0.3).join(parts)

    def spans_of(self, speech, seconds):
        """How long each slide stays up: until the next slide's "at", else its speech and a
        pause; None when some speech does not fit its span or the lesson's length."""
        slides = self.description["slides"]
        starts, at = [], 0.0
        for slide, samples in zip(slides, speech):
            at = max(at, float(slide.get("at", at)))
            starts.append(at)
            at += duration_of(samples) + GAP_SECONDS
        ends = starts[1:] + [at if seconds is None else max(seconds, at)]
        fits = all(start + duration_of(samples) <= end + 1e-6
                   for start, end, samples in zip(starts, ends, speech))
        if not fits or (seconds is not None and at - GAP_SECONDS > seconds):
            return None
        return [end - start for start, end in zip(starts, ends)], starts[0]

    def timed_speech(self, seconds):
        """Each slide's samples and how long it stays up; faster speech when it would not fit."""
        rate = SPEECH_RATE
        while True:
            speech = [self.speak(i, s, rate) for i, s in enumerate(self.description["slides"])]
            timing = self.spans_of(speech, seconds)
            if timing is not None:
                return speech, timing
            if rate >= FASTEST_RATE:
                raise RenderError(
                    f"{self.description['output']}: the speech does not fit in the lesson's "
                    f"{seconds} s or between its slides' start times"
                )
            rate = min(FASTEST_RATE, rate + 30)

    # -- pictures ----------------------------------------------------------------------------

    def text_file(self, text):
        self.text_files += 1
        path = os.path.join(self.work, f"text{self.text_files}.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def draw(self, text, font, size, colour, x, y):
        options = [
            *font_options(font),
            f"textfile={filter_path(self.text_file(text))}",
            "expansion=none",
            f"fontsize={size}",
            f"fontcolor={colour}",
            f"x={x}",
            f"y={y}",
        ]
        return "drawtext=" + ":".join(options)

    def slide_filters(self, slide):
        layout = self.layout
        inner = layout.width - 2 * layout.margin
        rows = []  # (height, [filters drawn at a y offset])
        cells = slide.get("cells", [])
        if cells:
            widest = max(max(text_width_em(c["text"]) * layout.cell_size,
                             text_width_em(c.get("pinyin", "")) * layout.pinyin_size)
                         for c in cells) + 24
            per_row = max(1, min(5, int(inner // widest)))
            cell_width = inner / min(per_row, len(cells))
            for start in range(0, len(cells), per_row):
                row = cells[start : start + per_row]
                left = (layout.width - cell_width * len(row)) / 2
                pieces = []
                for n, cell in enumerate(row):
                    centre = left + cell_width * (n + 0.5)
                    pieces.append((0, cell["text"], self.bold, layout.cell_size, TEXT, centre))
                    pieces.append(
                        (layout.cell_size + 10, cell.get("pinyin", ""), self.regular,
                         layout.pinyin_size, PINYIN, centre)
                    )
                rows.append((layout.cell_size + layout.pinyin_size + 30, pieces))
        for line in slide.get("lines", []):
            for part in wrap(line, layout.line_size, inner):
                rows.append(
                    (layout.line_size + 14,
                     [(0, part, self.regular, layout.line_size, TEXT, layout.width / 2)])
                )
        body_top = layout.band + self.footer_row()
        body_height = layout.height - body_top - 40
        total = sum(height for height, _ in rows)
        y = body_top + max(12, (body_height - total) / 2)
        filters = []
        for height, pieces in rows:
            for offset, text, font, size, colour, centre in pieces:
                if text:
                    filters.append(
                        self.draw(text, font, size, colour, f"{centre:.0f}-text_w/2",
                                  f"{y + offset + size:.0f}-ascent")
                    )
            y += height
        return filters

    def footer_row(self):
        return self.layout.footer_size + 16 if self.description.get("footer") else 0

    def frame_graph(self, spans, lead, length):
        """A filter graph drawing each slide once and holding it for its whole seconds (one
        frame a second): drawing every frame would cost more than encoding it."""
        layout = self.layout
        title_lines = wrap(self.description["title"], layout.title_size, layout.width - 32)[:2]
        size = layout.title_size if len(title_lines) == 1 else layout.title_size - 6
        frame = [f"drawbox=x=0:y=0:w=iw:h={layout.band}:color={BAND}:t=fill"]
        top = (layout.band - size * len(title_lines) * 1.25) / 2
        for n, line in enumerate(title_lines):
            frame.append(self.draw(line, self.bold, size, "white", "(w-text_w)/2",
                                   f"{top + n * size * 1.25:.0f}"))
        footer = self.description.get("footer")
        if footer:
            frame.append(self.draw(footer, self.regular, layout.footer_size, FOOTER,
                                   "(w-text_w)/2", f"{layout.band + 8}"))
        starts, at = [], lead
        for span in spans:
            starts.append(at)
            at += span
        bounds = [0] + [round(start) for start in starts[1:]] + [length]
        chains, labels = [], []
        w, h = layout.width, layout.height
        for index, slide in enumerate(self.description["slides"]):
            frames = bounds[index + 1] - bounds[index]
            if frames <= 0:
                continue  # shorter than a frame: its speech plays over its neighbour
            filters = [f"color=c={BACKGROUND}:s={w}x{h}:r=1:d=1"] + frame
            filters += self.slide_filters(slide)
            filters.append(f"tpad=stop_mode=clone:stop={frames - 1}")
            labels.append(f"[s{index}]")
            chains.append(",".join(filters) + labels[-1])
        chains.append("".join(labels) + f"concat=n={len(labels)}:v=1:a=0,setsar=1[v]")
        return ";".join(chains)

    # -- the whole ---------------------------------------------------------------------------

    def render(self):
        seconds = self.description.get("seconds")
        speech, (spans, lead) = self.timed_speech(seconds)
        length = seconds if seconds is not None else math.ceil(lead + sum(spans))
        audio = os.path.join(self.work, "speech.wav")
        with wave.open(audio, "wb") as writer:
            writer.setnchannels(1)
            writer.setsampwidth(2)
            writer.setframerate(SAMPLE_RATE)
            written = round(lead * SAMPLE_RATE)
            writer.writeframes(silence(lead))
            for samples, span in zip(speech, spans):
                writer.writeframes(samples + silence(span - duration_of(samples)))
                written += len(samples) // 2 + max(0, round(
                    (span - duration_of(samples)) * SAMPLE_RATE))
            writer.writeframes(b"\0\0" * max(0, round(length * SAMPLE_RATE) - written))
        output = self.description["output"]
        os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
        partial = output + ".partial.mp4"
        try:
            run([
                "ffmpeg", "-nostdin", "-v", "error", "-y",
                "-i", audio, "-filter_complex", self.frame_graph(spans, lead, length),
                "-map", "[v]", "-map", "0:a", "-t", str(length),
                "-c:v", "libx264", "-preset", "ultrafast", "-tune", "stillimage",
                "-threads", "1", "-x264-params", "keyint=300:scenecut=0:rc-lookahead=0",
                "-pix_fmt", "yuv420p", "-profile:v", "main",
                "-c:a", "aac", "-aac_coder", "fast", "-b:a", "24k", "-ar", "16000", "-ac", "1",
                "-movflags", "+faststart", "-map_metadata", "-1", "-map_chapters", "-1",
                "-fflags", "+bitexact", "-flags", "+bitexact", partial,
            ])
            os.replace(partial, output)
        finally:
            if os.path.exists(partial):
                os.remove(partial)


def fonts_of(description):
    fonts = description.get("fonts") or {}
    return fonts.get("regular", FONT_REGULAR), fonts.get("bold", FONT_BOLD)


def font_options(pattern):
    """drawtext options naming a fontconfig pattern: drawtext adds `font` as the family to the
    pattern it parses from a `fontfile` that names no file."""
    family, _, properties = pattern.partition(":")
    options = [f"font={filter_path(family)}"]
    if properties:
        options.append(f"fontfile={filter_path(':' + properties)}")
    return options


@functools.lru_cache(maxsize=None)
def font_installed(pattern):
    """Whether fontconfig has the family a pattern asks for, rather than a fallback."""
    if shutil.which("fc-match") is None:
        return False
    matched = subprocess.run(["fc-match", "--format=%{family}", pattern],
                             capture_output=True, text=True, check=False).stdout
    return pattern.split(":")[0] in matched.split(",")


def silence(seconds):
    return b"\0\0" * max(0, round(seconds * SAMPLE_RATE))


def duration_of(samples):
    return len(samples) / 2 / SAMPLE_RATE


def run(arguments):
    finished = subprocess.run(arguments, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if finished.returncode != 0:
        raise RenderError(f"{arguments[0]} failed: {finished.stderr.strip()[-400:]}")


def render(description):
    Renderer.check(description)
    with tempfile.TemporaryDirectory(prefix="lesson-video-") as work:
        Renderer(description, work).render()


def main(argv):
    if len(argv) != 2:
        print("usage: render_lesson_video.py <description.json>", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as source:
            description = json.load(source)
        render(description)
    except (OSError, ValueError, RenderError) as error:
        print(f"render_lesson_video: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
