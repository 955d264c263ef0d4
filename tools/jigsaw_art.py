#!/usr/bin/env python3
"""Writes the jigsaw's pictures as SVG sprites under assets/sprites/Jigsaw/.

Three pictures (dog, cat, fish). For each: the whole picture ("Jigsaw/dog"),
a faded copy for the board ("Jigsaw/dog_bg"), and nine pieces ("Jigsaw/dog_0"
.. "Jigsaw/dog_8"), each the picture cut along its own outline, sized so that a
piece shown at its native size and centred on its square's place lines up with
its neighbours. Run it again after changing a picture:

    python3 tools/jigsaw_art.py
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "Jigsaw")

# Square centres (canvas units under the panel) of a grid of 362 x 288 cells,
# and how far each piece reaches past its cell: (left, right, top, bottom).
CELL_W, CELL_H = 362, 288
COLS = [-96, 267, 629]
ROWS = [272, -16, -302]
# Every knob points inwards, into the middle piece: the puzzle's rim is straight.
REACH = {1: (0, 0, 0, 76), 3: (0, 76, 0, 0), 5: (76, 0, 0, 0), 7: (0, 0, 76, 0)}
# The pieces whose cell a neighbour's knob goes into: (square, side).
NOTCH = {4: ["top", "bottom", "left", "right"]}

# The picture covers every piece: x -351 .. 890, y -446 .. 416.
X0, X1, Y0, Y1 = -351, 890, -446, 416
W, H = X1 - X0, Y1 - Y0


def to_pic(x, y):
    return x - X0, Y1 - y


def dog():
    return """
  <rect width="{W}" height="{H}" fill="#bfe6f7"/>
  <rect y="560" width="{W}" height="302" fill="#9fd987"/>
  <circle cx="1080" cy="140" r="80" fill="#ffe27a"/>
  <ellipse cx="620" cy="560" rx="300" ry="170" fill="#d9a066"/>
  <ellipse cx="620" cy="600" rx="200" ry="100" fill="#f3dcc0"/>
  <rect x="420" y="640" width="70" height="170" rx="30" fill="#d9a066"/>
  <rect x="750" y="640" width="70" height="170" rx="30" fill="#d9a066"/>
  <path d="M900 520 Q1010 420 980 330" stroke="#d9a066" stroke-width="40" fill="none" stroke-linecap="round"/>
  <circle cx="420" cy="330" r="170" fill="#d9a066"/>
  <ellipse cx="270" cy="330" rx="60" ry="140" fill="#8a5a32" transform="rotate(20 270 330)"/>
  <ellipse cx="570" cy="330" rx="60" ry="140" fill="#8a5a32" transform="rotate(-20 570 330)"/>
  <ellipse cx="420" cy="400" rx="95" ry="70" fill="#f3dcc0"/>
  <circle cx="360" cy="300" r="22" fill="#2b2b2b"/><circle cx="480" cy="300" r="22" fill="#2b2b2b"/>
  <circle cx="367" cy="293" r="7" fill="#ffffff"/><circle cx="487" cy="293" r="7" fill="#ffffff"/>
  <ellipse cx="420" cy="375" rx="30" ry="22" fill="#2b2b2b"/>
  <path d="M395 420 Q420 445 445 420" stroke="#2b2b2b" stroke-width="8" fill="none"/>
  <ellipse cx="440" cy="455" rx="22" ry="30" fill="#f26d7d"/>
  <rect x="300" y="470" width="240" height="30" rx="14" fill="#e8483b"/>
  <circle cx="420" cy="515" r="20" fill="#ffd24d"/>
""".format(W=W, H=H)


def cat():
    return """
  <rect width="{W}" height="{H}" fill="#f6d9e8"/>
  <rect y="600" width="{W}" height="262" fill="#e7b98f"/>
  <rect x="120" y="90" width="300" height="220" rx="16" fill="#bfe6f7" stroke="#ffffff" stroke-width="18"/>
  <ellipse cx="680" cy="600" rx="250" ry="180" fill="#f2a65a"/>
  <ellipse cx="680" cy="650" rx="150" ry="110" fill="#fbe3c8"/>
  <path d="M920 660 Q1080 640 1060 480 Q1050 420 1000 440" stroke="#f2a65a" stroke-width="46" fill="none" stroke-linecap="round"/>
  <circle cx="680" cy="340" r="180" fill="#f2a65a"/>
  <path d="M530 260 L560 110 L650 200 Z" fill="#f2a65a"/><path d="M830 260 L800 110 L710 200 Z" fill="#f2a65a"/>
  <path d="M555 230 L570 150 L620 200 Z" fill="#f7b7c8"/><path d="M805 230 L790 150 L740 200 Z" fill="#f7b7c8"/>
  <path d="M600 250 Q680 230 760 250" stroke="#d9843a" stroke-width="14" fill="none"/>
  <ellipse cx="615" cy="330" rx="30" ry="38" fill="#3a8f4a"/><ellipse cx="745" cy="330" rx="30" ry="38" fill="#3a8f4a"/>
  <ellipse cx="615" cy="334" rx="10" ry="28" fill="#1e1e1e"/><ellipse cx="745" cy="334" rx="10" ry="28" fill="#1e1e1e"/>
  <path d="M665 395 L695 395 L680 412 Z" fill="#e86a8a"/>
  <path d="M640 430 Q680 455 720 430" stroke="#5a3b2e" stroke-width="7" fill="none"/>
  <path d="M560 400 L450 380 M560 420 L450 430 M800 400 L910 380 M800 420 L910 430" stroke="#ffffff" stroke-width="6"/>
  <circle cx="300" cy="720" r="60" fill="#7bc6e8"/>
  <path d="M250 700 Q300 760 350 700" stroke="#ffffff" stroke-width="8" fill="none"/>
""".format(W=W, H=H)


def fish():
    return """
  <rect width="{W}" height="{H}" fill="#4fb3e0"/>
  <rect y="700" width="{W}" height="162" fill="#f0d999"/>
  <path d="M150 700 Q180 560 130 440 M190 700 Q240 590 210 500" stroke="#3f9d5a" stroke-width="24" fill="none" stroke-linecap="round"/>
  <path d="M1050 700 Q1020 560 1080 430 M1100 700 Q1130 600 1110 520" stroke="#2f8a4a" stroke-width="24" fill="none" stroke-linecap="round"/>
  <circle cx="900" cy="160" r="26" fill="#bfe9fb" stroke="#ffffff" stroke-width="5"/>
  <circle cx="950" cy="90" r="16" fill="#bfe9fb" stroke="#ffffff" stroke-width="4"/>
  <circle cx="870" cy="260" r="12" fill="#bfe9fb" stroke="#ffffff" stroke-width="4"/>
  <path d="M860 430 L1040 300 L1010 430 L1040 560 Z" fill="#ff8c2e"/>
  <ellipse cx="600" cy="430" rx="320" ry="200" fill="#ffa23c"/>
  <path d="M480 250 Q560 150 700 240" fill="#ff8c2e"/>
  <path d="M520 600 Q600 700 680 610" fill="#ff8c2e"/>
  <path d="M520 250 Q470 430 520 610" stroke="#ffffff" stroke-width="34" fill="none"/>
  <path d="M720 250 Q680 430 720 610" stroke="#ffffff" stroke-width="30" fill="none"/>
  <circle cx="390" cy="390" r="48" fill="#ffffff"/><circle cx="380" cy="390" r="26" fill="#1e1e1e"/>
  <circle cx="372" cy="380" r="8" fill="#ffffff"/>
  <path d="M300 470 Q330 490 350 470" stroke="#a0461e" stroke-width="8" fill="none"/>
  <ellipse cx="950" cy="760" rx="70" ry="26" fill="#f26d7d"/>
""".format(W=W, H=H)


def outline(square):
    """The piece's outline in picture coordinates (one closed path)."""
    col, row = square % 3, square // 3
    cx, cy = COLS[col], ROWS[row]
    l, r = cx - CELL_W / 2, cx + CELL_W / 2
    t, b = cy + CELL_H / 2, cy - CELL_H / 2
    reach = REACH.get(square, (0, 0, 0, 0))
    notches = NOTCH.get(square, [])
    k = 38  # knob radius

    def p(x, y):
        px, py = to_pic(x, y)
        return f"{px:.1f} {py:.1f}"

    d = [f"M{p(l, t)}"]
    # top edge, left to right
    if reach[2]:
        mx = cx
        d.append(f"L{p(mx - k * 0.6, t)} C{p(mx - k * 1.6, t + 2 * k)} {p(mx + k * 1.6, t + 2 * k)} {p(mx + k * 0.6, t)}")
    elif "top" in notches:
        mx = cx
        d.append(f"L{p(mx - k * 0.6, t)} C{p(mx - k * 1.6, t - 2 * k)} {p(mx + k * 1.6, t - 2 * k)} {p(mx + k * 0.6, t)}")
    d.append(f"L{p(r, t)}")
    # right edge, top to bottom
    if reach[1]:
        my = cy
        d.append(f"L{p(r, my + k * 0.6)} C{p(r + 2 * k, my + k * 1.6)} {p(r + 2 * k, my - k * 1.6)} {p(r, my - k * 0.6)}")
    elif "right" in notches:
        my = cy
        d.append(f"L{p(r, my + k * 0.6)} C{p(r - 2 * k, my + k * 1.6)} {p(r - 2 * k, my - k * 1.6)} {p(r, my - k * 0.6)}")
    d.append(f"L{p(r, b)}")
    # bottom edge, right to left
    if reach[3]:
        mx = cx
        d.append(f"L{p(mx + k * 0.6, b)} C{p(mx + k * 1.6, b - 2 * k)} {p(mx - k * 1.6, b - 2 * k)} {p(mx - k * 0.6, b)}")
    elif "bottom" in notches:
        mx = cx
        d.append(f"L{p(mx + k * 0.6, b)} C{p(mx + k * 1.6, b + 2 * k)} {p(mx - k * 1.6, b + 2 * k)} {p(mx - k * 0.6, b)}")
    d.append(f"L{p(l, b)}")
    # left edge, bottom to top
    if reach[0]:
        my = cy
        d.append(f"L{p(l, my - k * 0.6)} C{p(l - 2 * k, my - k * 1.6)} {p(l - 2 * k, my + k * 1.6)} {p(l, my + k * 0.6)}")
    elif "left" in notches:
        my = cy
        d.append(f"L{p(l, my - k * 0.6)} C{p(l + 2 * k, my - k * 1.6)} {p(l + 2 * k, my + k * 1.6)} {p(l, my + k * 0.6)}")
    d.append("Z")
    return " ".join(d), (l - reach[0], r + reach[1], t + reach[2], b - reach[3])


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, art in (("dog", dog()), ("cat", cat()), ("fish", fish())):
        # The whole picture and the board's faded copy, at half size (shown scaled).
        write(name, f'<svg xmlns="http://www.w3.org/2000/svg" width="{W // 2}" height="{H // 2}" '
                    f'viewBox="0 0 {W} {H}">{art}</svg>\n')
        write(name + "_bg", f'<svg xmlns="http://www.w3.org/2000/svg" width="{W // 2}" height="{H // 2}" '
                            f'viewBox="0 0 {W} {H}"><g opacity="0.28">{art}</g>'
                            f'<g fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="18 12">'
                            + "".join(f'<path d="{outline(s)[0]}"/>' for s in range(9)) + "</g></svg>\n")
        for s in range(9):
            path, (l, r, t, b) = outline(s)
            x0, y0 = to_pic(l, t)
            w, h = r - l, t - b
            write(f"{name}_{s}",
                  f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
                  f'viewBox="{x0:.1f} {y0:.1f} {w:.1f} {h:.1f}">'
                  f'<defs><clipPath id="c"><path d="{path}"/></clipPath></defs>'
                  f'<g clip-path="url(#c)">{art}</g>'
                  f'<path d="{path}" fill="none" stroke="#ffffff" stroke-width="5"/></svg>\n')


if __name__ == "__main__":
    main()
