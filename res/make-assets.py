#!/usr/bin/env python3
"""Draws the skin of the program with ImageMagick: backgrounds, four-frame button strips,
the 24-bit bitmaps of the bitmap buttons and the program icon.

    res/make-assets.py [OUTDIR]      (default: res/assets beside this script)

The pictures are committed; run this again after changing a drawing. Needs `convert`
(ImageMagick 6) and the Nanum fonts of Debian's fonts-nanum.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "assets")
FONTS = "/usr/share/fonts/truetype/nanum/"
REGULAR = FONTS + "NanumGothic.ttf"
BOLD = FONTS + "NanumGothicBold.ttf"
HEAVY = FONTS + "NanumGothicExtraBold.ttf"
if not os.path.exists(HEAVY):
    HEAVY = BOLD

# Palette: deep navy frame, light blue-grey panels, one warm accent for the selected state.
NAVY = "#16324f"
NAVY_LIGHT = "#25557f"
INK = "#1f4969"
PANEL = "#ecf2f9"
PANEL_EDGE = "#b7c9dc"
WHITE = "#ffffff"
ACCENT = "#f28c28"
KEY = "#0000ff"          # key colour of the strips: pure blue is transparent
HOLE = "#ff00ff"         # transparent colour of the rounded backgrounds


def run(args):
    subprocess.run(["convert"] + [str(a) for a in args], check=True)


def text(x, y, s, size=12, font=REGULAR, fill=INK, gravity="NorthWest"):
    return ["-gravity", gravity, "-font", font, "-pointsize", size, "-fill", fill,
            "-stroke", "none", "-annotate", "+%d+%d" % (x, y), s, "-gravity", "NorthWest"]


def rect(x0, y0, x1, y1, fill, stroke="none", radius=0, width=1):
    shape = ("roundrectangle %d,%d %d,%d %d,%d" % (x0, y0, x1, y1, radius, radius)
             if radius else "rectangle %d,%d %d,%d" % (x0, y0, x1, y1))
    return ["-fill", fill, "-stroke", stroke, "-strokewidth", width, "-draw", shape]


def gradient_band(w, h, top, bottom):
    return ["(", "-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom), ")"]


def save_gif(args, path, transparent=False):
    tail = ["-transparent", HOLE] if transparent else []
    run(args + tail + ["+dither", "-colors", "255", path])
    check_gif(path, transparent)


def check_gif(path, transparent):
    """A background declares a transparent colour exactly when asked; strips never do."""
    data = open(path, "rb").read()
    at = data.find(b"\x21\xf9\x04")
    declared = at >= 0 and bool(data[at + 3] & 1)
    if not data.startswith(b"GIF89a") or declared != transparent:
        sys.exit("make-assets: %s: transparency %s, expected %s" % (path, declared, transparent))


# ---------------------------------------------------------------- backgrounds

def window_frame(w, h, title, subtitle=None, header=54):
    """A rounded pop-up window: navy header with its title, light body."""
    args = ["-size", "%dx%d" % (w, h), "xc:" + HOLE]
    args += rect(0, 0, w - 1, h - 1, NAVY, radius=8)
    args += rect(3, header, w - 4, h - 4, PANEL, radius=4)
    args += ["-fill", NAVY_LIGHT, "-draw", "rectangle 3,%d %d,%d" % (header - 3, w - 4, header - 1)]
    args += text(16, 10, title, 17, BOLD, WHITE)
    if subtitle:
        args += text(18, 34, subtitle, 11, REGULAR, "#bcd3ea")
    return args


def panel_box(x0, y0, x1, y1, title=None, fill=WHITE):
    args = rect(x0, y0, x1, y1, fill, PANEL_EDGE, radius=5)
    if title:
        args += rect(x0 + 10, y0 - 9, x0 + 22 + 12 * len(title) - 5 * title.count(" "), y0 + 9, PANEL, radius=0)
        args += text(x0 + 16, y0 - 8, title, 12, BOLD, INK)
    return args


def main_window():
    w, h = 701, 500
    args = ["-size", "%dx%d" % (w, h), "xc:" + HOLE]
    args += rect(0, 0, w - 1, h - 1, NAVY, radius=8)
    # Header: product name, tagline; the tabs sit on the lower edge of the header at y = 57.
    args += gradient_band(w - 6, 50, NAVY_LIGHT, NAVY) + ["-geometry", "+3+3", "-composite"]
    args += text(22, 10, "ZELKO", 28, HEAVY, WHITE)
    args += text(140, 22, "PC 케어  ·  악성코드 검사와 시스템 최적화", 12, REGULAR, "#bcd3ea")
    args += ["-fill", ACCENT, "-draw", "rectangle 24,46 120,48"]
    args += text(24, 63, "메뉴", 12, BOLD, "#8fb1d1")
    # Page area: the pages cover 7,85 to 691,415 exactly.
    args += rect(5, 83, 694, 418, "#0f2538", radius=3)
    args += text(0, 230, "ZELKO", 40, HEAVY, "#1a3957", "North")
    # Footer: hint text, apply button at 555,439, task manager button at 666,445.
    args += text(22, 442, "설정을 바꾼 뒤에는 [적용] 단추를 눌러 저장하십시오.", 12, REGULAR, "#bcd3ea")
    args += text(22, 462, "ZELKO PC 케어  버전 1.0", 11, REGULAR, "#6f8fae")
    save_gif(args, os.path.join(OUT, "bg149.gif"), transparent=True)


def page(name, title, subtitle, body):
    w, h = 686, 331
    args = ["-size", "%dx%d" % (w, h), "xc:" + PANEL]
    # Top bar with the page title; the header buttons sit at its right (x 517 to 674, y 4 to 26).
    args += gradient_band(w, 30, "#ffffff", "#d8e4f1") + ["-geometry", "+0+0", "-composite"]
    args += ["-fill", PANEL_EDGE, "-draw", "line 0,30 %d,30" % w]
    args += ["-fill", ACCENT, "-draw", "rectangle 12,8 15,22"]
    args += text(22, 6, title, 14, BOLD, INK)
    args += text(36 + 16 * len(title), 10, subtitle, 11, REGULAR, "#5d7a96")
    args += body
    save_gif(args, os.path.join(OUT, name))


def check_label(x, y, label, stored_only=False):
    """The label beside a check box (the box itself is the control, 9 x 9 units at x, y).
    A flag that is only kept says so: it promises nothing the program does not do."""
    args = text(x + 18, y - 1, label, 12, REGULAR, INK)
    if stored_only:
        args += text(x + 26 + 12 * len(label) - 5 * label.count(" "), y, "(설정으로 저장만 합니다)", 11, REGULAR,
                     "#7a90a6")
    return args


def malware_page():
    body = panel_box(24, 50, 395, 140, "프로그램 정보")
    body += text(44, 68, "프로그램 버전 :", 12, REGULAR, INK)
    body += text(44, 92, "엔진 버전 :", 12, REGULAR, INK)
    body += text(44, 116, "최신 악성코드 정보", 12, REGULAR, INK)
    # Labels 1047 and 1045 (182,69 and 182,93, 114 x 12) and link 1046 (200,117, 44 x 12)
    # paint their own backgrounds: the fields here carry the same colours.
    body += rect(178, 66, 300, 83, "#dce6f3", radius=2)
    body += rect(178, 90, 300, 107, "#dce6f3", radius=2)
    body += rect(196, 114, 248, 131, "#dfe8f5", radius=2)
    body += text(414, 40, "악성코드를 검사하고 치료합니다", 11, REGULAR, "#5d7a96")
    # Update list: 1011 covers 51,157 to 622,228; its column titles are part of the picture.
    body += panel_box(24, 144, 662, 236)
    body += rect(51, 146, 622, 156, "#dfe9f4")
    x = 51
    for title, width in (("업데이트 날짜", 141), ("개체 수", 90), ("업데이트 크기", 140), ("상태", 200)):
        body += text(x + 6, 143, title, 11, BOLD, INK)
        x += width
    # Checks 1040, 1041 and 1039 at 63,264 / 63,282 / 63,300; flags 1 and 2 are only kept.
    body += panel_box(24, 252, 662, 318, "검사 옵션")
    body += check_label(63, 264, "치료 전 확인", stored_only=True)
    body += check_label(63, 282, "검사 기록 보관", stored_only=True)
    body += check_label(63, 300, "적용한 뒤 프로그램을 다시 시작합니다")
    page("bg152.gif", "악성코드 검사", "스파이웨어와 애드웨어를 찾아 치료합니다", body)


def optimize_page():
    # Item list 1053 covers 21,50 to 663,199; the buttons stand in the lower panel.
    body = panel_box(14, 42, 671, 228)
    body += panel_box(14, 240, 671, 322)
    # Check 1042 at 24,206; flag 4 is only kept (the result page shows after every run).
    body += check_label(24, 206, "최적화 결과 보고서", stored_only=True)
    body += text(450, 246, "시작 프로그램을 정리합니다", 11, REGULAR, "#5d7a96")
    body += text(24, 306, "최적화하기 전에 시스템을 백업하므로 언제든지 이전 상태로 복구할 수 있습니다.", 10, REGULAR, "#5d7a96")
    page("bg153.gif", "시스템 최적화", "레지스트리와 서비스, 사용 흔적을 정리합니다", body)


def home_page():
    body = text(40, 50, "ZELKO PC 케어에 오신 것을 환영합니다", 16, BOLD, INK)
    body += text(40, 78, "악성코드 검사, 시스템 최적화, 시작 프로그램 관리까지", 12, REGULAR, "#5d7a96")
    body += text(40, 98, "하나의 프로그램으로 PC를 깨끗하고 빠르게 지켜 드립니다.", 12, REGULAR, "#5d7a96")
    body += text(40, 132, "새 소식", 12, BOLD, INK)
    # The browser covers 51,156 to 624,330.
    body += rect(48, 152, 627, 329, WHITE, PANEL_EDGE, radius=3)
    page("bg154.gif", "홈", "새 소식과 도구 모음", body)


def settings_page():
    # Edit 1048 covers 60,92 to 303,110.
    body = panel_box(24, 56, 662, 140, "인터넷 익스플로러 시작 페이지")
    body += text(60, 72, "시작 페이지 주소", 12, REGULAR, INK)
    body += text(320, 94, "about:blank 이면 시작 페이지를 바꾸지 않습니다.", 11, REGULAR, "#5d7a96")
    # Checks 1037, 1038 and 1039 at 62,189 / 62,210 / 62,230; flag 6 is only kept.
    body += panel_box(24, 166, 662, 318, "일반 설정")
    body += check_label(62, 189, "Windows를 시작할 때 함께 실행합니다")
    body += check_label(62, 210, "업데이트 알림", stored_only=True)
    body += check_label(62, 230, "적용한 뒤 프로그램을 다시 시작합니다")
    body += text(454, 262, "차단할 사이트 목록 관리", 11, REGULAR, "#5d7a96")
    page("bg155.gif", "환경 설정", "시작 방법과 인터넷 설정을 정합니다", body)


def scan_dialog():
    w, h = 600, 489
    args = window_frame(w, h, "악성코드 검색 및 치료", "컴퓨터의 레지스트리와 파일을 검사합니다")
    args += panel_box(14, 66, 585, 170, "검사 상황")
    args += text(26, 108, "검사 항목 :", 12, REGULAR, INK)
    args += text(26, 133, "종류 :", 12, REGULAR, INK)
    args += text(26, 154, "진행률 :", 12, REGULAR, INK)
    args += rect(14, 214, 585, 403, WHITE, PANEL_EDGE, radius=3)
    args += text(18, 190, "발견된 악성코드", 12, BOLD, INK)
    save_gif(args, os.path.join(OUT, "bg171.gif"), transparent=True)


def progress_dialog():
    w, h = 600, 489
    args = window_frame(w, h, "ZELKO 시스템 최적화", "최적화가 끝날 때까지 잠시 기다려 주십시오")
    # Step labels 1033, 1034, 1031 stand right of their step names (x 86 to 575, y 84,
    # 108, 132); the bar 1035 covers 30,160 to 570,178; the browser 1059 18,216 to 582,420.
    # The labels paint their own background in the panel colour: the panel is that colour.
    args += panel_box(14, 66, 585, 200, "진행 단계", fill=PANEL)
    for i, step in enumerate(("1단계", "2단계", "3단계")):
        args += text(30, 84 + 24 * i, step, 12, BOLD, INK)
    args += rect(14, 212, 585, 423, WHITE, PANEL_EDGE, radius=3)
    save_gif(args, os.path.join(OUT, "bg180.gif"), transparent=True)


def restore_dialog():
    w, h = 600, 231
    args = window_frame(w, h, "ZELKO 시스템 최적화 복구", "최적화 이전의 상태로 되돌립니다")
    # Label 1077 (30,88 to 570,103) paints its background in the panel colour; the bar
    # 1055 covers 30,120 to 570,138.
    args += panel_box(14, 70, 585, 170, fill=PANEL)
    save_gif(args, os.path.join(OUT, "bg217.gif"), transparent=True)


def options_dialog():
    w, h = 583, 354
    args = ["-size", "%dx%d" % (w, h), "xc:" + NAVY]
    args += rect(3, 54, w - 4, h - 4, PANEL, radius=4)
    args += text(16, 10, "ZELKO 시스템 최적화 옵션", 17, BOLD, WHITE)
    args += text(18, 34, "이 컴퓨터의 사용 환경을 알려 주십시오", 11, REGULAR, "#bcd3ea")
    args += panel_box(20, 80, 562, 250, "사용 환경")
    # The check boxes 1071 to 1074 stand at 45,105 / 45,135 / 45,165 / 45,195 (13 x 13).
    # What each digit does in the run: 1071 keeps the wireless configuration and DNS
    # client services automatic, 1072 marks an IIS web server (no optimization), 1073
    # is only stored, 1074 lets the theme, update, restore-point and sharing services
    # follow the recommendation instead of staying automatic.
    labels = ("무선 네트워크 구성과 DNS 클라이언트 서비스를 자동 시작으로 둡니다",
              "이 컴퓨터는 IIS 웹 서버로 사용하고 있습니다 (최적화할 수 없습니다)",
              "이 선택은 옵션으로 저장만 되고 최적화 작업에는 쓰이지 않습니다",
              "테마, 자동 업데이트, 시스템 복원, 인터넷 연결 공유 서비스도 권장 설정으로 바꿉니다")
    for i, label in enumerate(labels):
        args += text(66, 103 + 30 * i, label, 12, REGULAR, INK)
    args += text(30, 268, "웹 서버로 사용하는 컴퓨터는 최적화할 수 없습니다.", 11, REGULAR, "#5d7a96")
    save_gif(args, os.path.join(OUT, "bg235.gif"))


# ---------------------------------------------------------------- button strips

FACES = (  # fill top, fill bottom, border, text colour, text offset
    ("#3a78b5", "#1f4f82", "#123456", WHITE, 0),      # normal
    ("#5a9ad6", "#2d68a3", "#123456", WHITE, 0),      # mouse over
    ("#1a426c", "#2b5d8f", "#0b2038", "#dce9f6", 1),  # pressed
    ("#f6a54a", "#e07b12", "#8a4a08", WHITE, 0),      # selected
)

TAB_FACES = (
    ("#25557f", "#16324f", "#0f2538", "#c9dcee", 0),
    ("#3d73a6", "#25557f", "#0f2538", WHITE, 0),
    ("#16324f", "#1d4266", "#0b1c2c", "#dce9f6", 1),
    ("#ecf2f9", "#ecf2f9", "#0f2538", INK, 0),
)


def strip(name, fw, h, label, size=13, faces=FACES, radius=6, icon=None):
    frames = []
    for i, (top, bottom, border, ink, shift) in enumerate(faces):
        f = os.path.join(OUT, ".frame%d.png" % i)
        # The face: a gradient clipped to a rounded rectangle, hard edges against the key colour.
        mask = ["(", "-size", "%dx%d" % (fw, h), "xc:black", "+antialias", "-fill", "white",
                "-draw", "roundrectangle 0,0 %d,%d %d,%d" % (fw - 1, h - 1, radius, radius), ")"]
        grad = ["(", "-size", "%dx%d" % (fw, h), "gradient:%s-%s" % (top, bottom), ")"]
        args = ["-size", "%dx%d" % (fw, h), "xc:" + KEY] + grad + mask + ["-composite"]
        args += ["+antialias", "-fill", "none", "-stroke", border, "-strokewidth", 1,
                 "-draw", "roundrectangle 0,0 %d,%d %d,%d" % (fw - 1, h - 1, radius, radius), "-antialias"]
        if icon:
            args += icon(fw, h, ink, shift)
        if label:
            args += ["-gravity", "Center", "-font", BOLD, "-pointsize", size, "-fill", ink,
                     "-stroke", "none", "-annotate", "+%d+%d" % (shift, shift), label]
        run(args + ["-type", "TrueColor", "PNG24:" + f])
        frames.append(f)
    save_gif(frames + ["+append"], os.path.join(OUT, name))
    for f in frames:
        os.remove(f)


def glyph_minimise(fw, h, ink, shift):
    return ["+antialias", "-fill", ink, "-stroke", "none",
            "-draw", "rectangle %d,%d %d,%d" % (4 + shift, 10 + shift, 11 + shift, 11 + shift), "-antialias"]


def glyph_close(fw, h, ink, shift):
    s = shift
    return ["-stroke", ink, "-strokewidth", 2, "-fill", "none",
            "-draw", "line %d,%d %d,%d" % (4 + s, 4 + s, 11 + s, 11 + s),
            "-draw", "line %d,%d %d,%d" % (11 + s, 4 + s, 4 + s, 11 + s), "-stroke", "none"]


def glyph_taskmgr(fw, h, ink, shift):
    s = shift
    return ["+antialias", "-fill", "none", "-stroke", ink, "-strokewidth", 1,
            "-draw", "rectangle %d,%d %d,%d" % (5 + s, 6 + s, 18 + s, 17 + s),
            "-fill", ink, "-stroke", "none",
            "-draw", "rectangle %d,%d %d,%d" % (7 + s, 13 + s, 8 + s, 15 + s),
            "-draw", "rectangle %d,%d %d,%d" % (10 + s, 10 + s, 11 + s, 15 + s),
            "-draw", "rectangle %d,%d %d,%d" % (13 + s, 8 + s, 14 + s, 15 + s),
            "-draw", "rectangle %d,%d %d,%d" % (9 + s, 19 + s, 14 + s, 20 + s), "-antialias"]


def strips():
    strip("btn249.gif", 203, 57, "악성코드 검사 시작", 16, radius=10)
    strip("btn252.gif", 89, 28, "악성코드 검사", 12, TAB_FACES, radius=5)
    strip("btn253.gif", 88, 28, "시스템 최적화", 12, TAB_FACES, radius=5)
    strip("btn254.gif", 76, 28, "홈", 12, TAB_FACES, radius=5)
    strip("btn255.gif", 70, 28, "환경 설정", 12, TAB_FACES, radius=5)
    strip("btn256.gif", 70, 28, "업데이트", 12, TAB_FACES, radius=5)
    strip("btn258.gif", 203, 53, "시스템 최적화 시작", 16, radius=10)
    strip("btn259.gif", 107, 52, "복구하기", 15, radius=10)
    strip("btn260.gif", 203, 56, "하드웨어 정보 보기", 16, radius=10)
    strip("btn261.gif", 100, 35, "적용", 14, radius=8)
    strip("btn262.gif", 100, 35, "치료하기", 14, radius=8)
    strip("btn263.gif", 100, 35, "검사 중지", 14, radius=8)
    strip("btn264.gif", 77, 35, "닫기", 14, radius=8)
    strip("btn265.gif", 16, 16, None, faces=TAB_FACES, radius=3, icon=glyph_minimise)
    strip("btn266.gif", 16, 16, None, faces=TAB_FACES, radius=3, icon=glyph_close)
    strip("btn267.gif", 24, 25, None, faces=TAB_FACES, radius=4, icon=glyph_taskmgr)
    strip("btn268.gif", 132, 34, "시작 프로그램 관리", 12, radius=8)


# ---------------------------------------------------------------- bitmaps (normal, pressed)

def bitmap_pair(first, w, h, label, size=11, help_mark=False):
    for pressed, n in ((False, first), (True, first + 1)):
        top, bottom = ("#dfe9f4", "#ffffff") if pressed else ("#ffffff", "#d3e0ee")
        args = ["-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom)]
        args += ["+antialias", "-fill", "none", "-stroke", "#7f9cba", "-strokewidth", 1,
                 "-draw", "rectangle 0,0 %d,%d" % (w - 1, h - 1), "-antialias", "-stroke", "none"]
        shift = 1 if pressed else 0
        if help_mark:
            args += ["-fill", ACCENT, "-draw", "circle 8,8 8,2"]
            args += ["-gravity", "Center", "-font", BOLD, "-pointsize", 10, "-fill", WHITE,
                     "-annotate", "+%d+%d" % (shift, shift), "?"]
        else:
            args += ["-gravity", "Center", "-font", BOLD, "-pointsize", size, "-fill", INK,
                     "-annotate", "+%d+%d" % (shift, shift), label]
        run(args + ["-type", "TrueColor", "BMP3:" + os.path.join(OUT, "bmp%d.bmp" % n)])


def bitmaps():
    bitmap_pair(160, 16, 16, None, help_mark=True)
    bitmap_pair(162, 64, 20, "신고하기")
    bitmap_pair(233, 64, 20, "메일 보내기", 10)
    bitmap_pair(214, 80, 22, "차단 목록")
    bitmap_pair(242, 76, 24, "취소", 12)
    bitmap_pair(244, 76, 24, "확인", 12)
    bitmap_pair(246, 76, 24, "초기화", 12)


def icon():
    layers = []
    for size in (32, 16):
        f = os.path.join(OUT, ".icon%d.png" % size)
        r = size // 6
        args = ["-size", "%dx%d" % (size, size), "xc:none",
                "-fill", NAVY_LIGHT, "-draw", "roundrectangle 0,0 %d,%d %d,%d" % (size - 1, size - 1, r, r),
                "-gravity", "Center", "-font", HEAVY, "-pointsize", int(size * 0.72), "-fill", WHITE,
                "-annotate", "+0+0", "Z",
                "-fill", ACCENT, "-draw", "rectangle %d,%d %d,%d" % (size // 4, size - 4, size * 3 // 4, size - 3)]
        run(args + ["PNG32:" + f])
        layers.append(f)
    run(layers + [os.path.join(OUT, "icon128.ico")])
    for f in layers:
        os.remove(f)


def main():
    os.makedirs(OUT, exist_ok=True)
    main_window()
    malware_page()
    optimize_page()
    home_page()
    settings_page()
    scan_dialog()
    progress_dialog()
    restore_dialog()
    options_dialog()
    strips()
    bitmaps()
    icon()


if __name__ == "__main__":
    main()
