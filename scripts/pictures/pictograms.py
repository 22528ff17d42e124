"""Pictograms of the Velmor picture set.

Every pictogram is drawn on a 48 x 48 grid, inside the square 7..41, and returns an SVG
fragment. It is drawn with three colours taken from a Ctx:
  fg  - the pictogram itself (white on the coloured icons),
  cut - the colour behind the pictogram: used for holes, slits and separating outlines,
  acc - the accent colour (amber on the coloured icons).
`k` scales the stroke widths (badges draw pictograms smaller with thicker strokes).
"""

import math
from dataclasses import dataclass

BLUE = "#1f3a5f"      # dark blue: the main colour
BLUE_2 = "#2c5282"    # lighter blue, the disc behind the page pictograms
TEAL = "#2a9d8f"      # positive actions, FICHAS
AMBER = "#e9c46a"     # accents, VENTAS
CORAL = "#e76f51"     # leaving and deleting, COMPRAS
SLATE = "#9fb3c8"     # MAESTROS, quiet lines
GREY = "#eef1f4"      # light background
GREY_2 = "#dde3ea"    # darker background, frames
WHITE = "#ffffff"
INK = "#16293f"       # text on light backgrounds


@dataclass(frozen=True)
class Ctx:
    fg: str = WHITE
    cut: str = BLUE
    acc: str = AMBER
    k: float = 1.0

    def sw(self, w):
        return f"{w * self.k:.2f}"

    def stroke(self, w, color=None):
        return (f'fill="none" stroke="{color or self.fg}" stroke-width="{self.sw(w)}" '
                f'stroke-linecap="round" stroke-linejoin="round"')


def _f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def poly(points):
    return " ".join(f"{_f(x)},{_f(y)}" for x, y in points)


def arrowhead(x, y, dx, dy, size, color):
    """A filled triangle whose tip is at (x, y), pointing along (dx, dy)."""
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = x - dx * size, y - dy * size
    px, py = -dy * size * 0.62, dx * size * 0.62
    return f'<polygon points="{poly([(x, y), (bx + px, by + py), (bx - px, by - py)])}" fill="{color}"/>'


def group(body, tx=0.0, ty=0.0, s=1.0, cx=24.0, cy=24.0):
    """Scales `body` by s about (cx, cy) and moves it by (tx, ty)."""
    return (f'<g transform="translate({_f(cx + tx)} {_f(cy + ty)}) scale({_f(s)}) '
            f'translate({_f(-cx)} {_f(-cy)})">{body}</g>')


# ---------------------------------------------------------------- building blocks

def sheet(c, x, y, w, h, lines=3, first_acc=False, fold=6.5):
    f = fold
    s = (f'<path d="M{_f(x)} {_f(y + 2)} Q{_f(x)} {_f(y)} {_f(x + 2)} {_f(y)} H{_f(x + w - f)} '
         f'L{_f(x + w)} {_f(y + f)} V{_f(y + h - 2)} Q{_f(x + w)} {_f(y + h)} {_f(x + w - 2)} {_f(y + h)} '
         f'H{_f(x + 2)} Q{_f(x)} {_f(y + h)} {_f(x)} {_f(y + h - 2)} Z" fill="{c.fg}"/>')
    s += (f'<path d="M{_f(x + w - f)} {_f(y)} V{_f(y + f - 1)} Q{_f(x + w - f)} {_f(y + f)} '
          f'{_f(x + w - f + 1)} {_f(y + f)} H{_f(x + w)} Z" fill="{c.cut}" opacity="0.35"/>')
    gap = (h - 8.5) / max(lines + 1, 2)
    for i in range(lines):
        ly = y + 7 + i * gap + (2 if i else 0)
        lw = (w - 8) * (0.62 if i == lines - 1 and lines > 2 else 1.0)
        color = c.acc if first_acc and i == 0 else c.cut
        hh = 3 if first_acc and i == 0 else 2.3
        s += f'<rect x="{_f(x + 4)}" y="{_f(ly)}" width="{_f(lw)}" height="{_f(hh)}" rx="1" fill="{color}"/>'
    return s


def person(c, cx=24, cy=23, s=1.0, color=None, outline=False):
    col = color or c.fg
    out = f' stroke="{c.cut}" stroke-width="{c.sw(2.4)}"' if outline else ""
    return (f'<circle cx="{_f(cx)}" cy="{_f(cy - 8 * s)}" r="{_f(6 * s)}" fill="{col}"{out}/>'
            f'<path d="M{_f(cx - 12 * s)} {_f(cy + 13 * s)} Q{_f(cx - 12 * s)} {_f(cy + 1 * s)} {_f(cx)} {_f(cy + 1 * s)} '
            f'Q{_f(cx + 12 * s)} {_f(cy + 1 * s)} {_f(cx + 12 * s)} {_f(cy + 13 * s)} Z" fill="{col}"{out}/>')


def euro(c, x, y, size, color):
    return (f'<text x="{_f(x)}" y="{_f(y)}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{_f(size)}" text-anchor="middle" fill="{color}">€</text>')


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, r in ((-0.30, r_in), (-0.17, r_out), (0.17, r_out), (0.30, r_in)):
            pts.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    return "M" + " L".join(f"{_f(x)} {_f(y)}" for x, y in pts) + " Z"


# ---------------------------------------------------------------- badges

def badge(c, mini, cx=35.5, cy=35.5, r=9.0):
    """An accent disc in the lower right corner carrying a small pictogram."""
    inner = Ctx(fg=c.cut, cut=c.acc, acc=c.cut, k=1.6)
    return (f'<circle cx="{_f(cx)}" cy="{_f(cy)}" r="{_f(r + 1.6)}" fill="{c.cut}"/>'
            f'<circle cx="{_f(cx)}" cy="{_f(cy)}" r="{_f(r)}" fill="{c.acc}"/>'
            + group(mini(inner), tx=cx - 24, ty=cy - 24, s=r / 24.0 * 1.12))


def mini_plus(c):
    return f'<path d="M24 12 V36 M12 24 H36" {c.stroke(4.2)}/>'


def mini_check(c):
    return f'<polyline points="12,25 21,34 36,15" {c.stroke(4.2)}/>'


def mini_clock(c):
    return (f'<circle cx="24" cy="24" r="13" {c.stroke(3.4)}/>'
            f'<path d="M24 16 V24 L30 28" {c.stroke(3.4)}/>')


def mini_tag(c):
    return (f'<path d="M9 15 Q9 12 12 12 H29 L39 24 L29 36 H12 Q9 36 9 33 Z" fill="{c.fg}"/>'
            f'<circle cx="29" cy="24" r="3.6" fill="{c.cut}"/>')


def mini_search(c):
    return (f'<circle cx="21" cy="21" r="9" {c.stroke(3.8)}/>'
            f'<path d="M28 28 L36 36" {c.stroke(5)}/>')


def mini_key(c):
    return (f'<circle cx="15" cy="24" r="6.5" {c.stroke(3.8)}/>'
            f'<path d="M21.5 24 H38 M33 24 V30 M38 24 V29" {c.stroke(3.8)}/>')


def mini_shield(c):
    return (f'<path d="M24 8 L37 13 V23 Q37 34 24 41 Q11 34 11 23 V13 Z" fill="{c.fg}"/>'
            f'<polyline points="18,24 22.5,28.5 30.5,19.5" {c.stroke(3.2, c.cut)}/>')


def mini_euro(c):
    return euro(c, 24, 34, 30, c.fg)


def mini_in(c):
    return f'<path d="M24 10 V34 M14 25 L24 35 L34 25" {c.stroke(4.4)}/>'


def mini_out(c):
    return f'<path d="M24 38 V14 M14 23 L24 13 L34 23" {c.stroke(4.4)}/>'


def mini_gear(c):
    return (f'<path d="{gear_path(24, 24, 15, 11, 8)}" fill="{c.fg}"/>'
            f'<circle cx="24" cy="24" r="4.8" fill="{c.cut}"/>')


def mini_wrench(c):
    return wrench(c, 1.0)


def mini_eye(c):
    return (f'<path d="M8 24 Q24 8 40 24 Q24 40 8 24 Z" fill="{c.fg}"/>'
            f'<circle cx="24" cy="24" r="5.5" fill="{c.cut}"/>')


# ---------------------------------------------------------------- objects

def wrench(c, s=1.0, color=None, cut=None):
    col = color or c.fg
    cutc = cut or c.cut
    body = (f'<path d="M31 17 L14 34" {c.stroke(5.6, col)}/>'
            f'<circle cx="31" cy="17" r="7.2" fill="{col}"/>'
            f'<rect x="-2.6" y="-5.5" width="5.2" height="11" fill="{cutc}" '
            f'transform="translate(34.6 13.4) rotate(45)"/>'
            f'<circle cx="14.2" cy="33.8" r="1.3" fill="{cutc}"/>')
    return group(body, s=s)


def car(c, s=1.0, tx=0.0, ty=0.0, color=None, cut=None):
    col = color or c.fg
    cutc = cut or c.cut
    body = (f'<path d="M6 30 V25.5 Q6 22.6 8.8 22.2 L14.5 21.3 L19.2 15.4 Q20.3 14 22.1 14 H30.2 '
            f'Q31.9 14 33 15.3 L37.6 21.2 L39.6 21.6 Q42 22.1 42 24.6 V30 Q42 32 40 32 H8 Q6 32 6 30 Z" fill="{col}"/>'
            f'<path d="M17.3 21 L20.7 16.7 Q21.3 16 22.2 16 H25.3 V21 Z" fill="{cutc}"/>'
            f'<path d="M27.6 21 V16 H30.1 Q31 16 31.6 16.7 L35.1 21 Z" fill="{cutc}"/>'
            f'<circle cx="15" cy="32" r="5.4" fill="{cutc}"/><circle cx="15" cy="32" r="3.6" fill="{col}"/>'
            f'<circle cx="33" cy="32" r="5.4" fill="{cutc}"/><circle cx="33" cy="32" r="3.6" fill="{col}"/>'
            f'<circle cx="15" cy="32" r="1.3" fill="{cutc}"/><circle cx="33" cy="32" r="1.3" fill="{cutc}"/>'
            f'<rect x="38.4" y="24.2" width="3.6" height="2.2" rx="1" fill="{c.acc}"/>')
    return group(body, tx=tx, ty=ty, s=s)


def gear(c, cx=24, cy=24, r=14.5, color=None):
    col = color or c.fg
    return (f'<path d="{gear_path(cx, cy, r, r * 0.74, 8)}" fill="{col}"/>'
            f'<circle cx="{_f(cx)}" cy="{_f(cy)}" r="{_f(r * 0.33)}" fill="{c.cut}"/>')


def factory(c):
    return (f'<path d="M8 40 V23 L16 18 V23 L24 18 V23 L31 18 V9 H38 V40 Z" fill="{c.fg}"/>'
            f'<rect x="12" y="29" width="4.5" height="4.5" fill="{c.cut}"/>'
            f'<rect x="20" y="29" width="4.5" height="4.5" fill="{c.cut}"/>'
            f'<rect x="28" y="29" width="4.5" height="4.5" fill="{c.cut}"/>'
            f'<rect x="32.5" y="12" width="3" height="3" fill="{c.acc}"/>')


def coins(c, cx=20, base=34, n=3):
    s = ""
    for i in range(n):
        y = base - i * 5.5
        s += (f'<ellipse cx="{_f(cx)}" cy="{_f(y)}" rx="11.5" ry="4.6" fill="{c.fg}" '
              f'stroke="{c.cut}" stroke-width="{c.sw(2.2)}"/>')
    top = base - (n - 1) * 5.5
    s += f'<ellipse cx="{_f(cx)}" cy="{_f(top)}" rx="6" ry="2" fill="{c.acc}"/>'
    return s


def chart(c, rising=True):
    pts = [(13, 33), (20, 25), (26, 29), (35, 16)] if rising else [(13, 15), (20, 24), (26, 20), (35, 32)]
    tip = pts[-1]
    prev = pts[-2]
    return (f'<path d="M9 9 V39 H40" {c.stroke(3)}/>'
            f'<polyline points="{poly(pts[:-1] + [(tip[0] - (tip[0] - prev[0]) * 0.25, tip[1] - (tip[1] - prev[1]) * 0.25)])}" {c.stroke(3.4, c.acc)}/>'
            + arrowhead(tip[0] + 2, tip[1] + (-2 if rising else 2), tip[0] - prev[0], tip[1] - prev[1], 7, c.acc))


def clipboard(c, lines=3):
    s = (f'<rect x="10" y="9" width="26" height="31" rx="3" fill="{c.fg}"/>'
         f'<rect x="16.5" y="6" width="13" height="7" rx="2.2" fill="{c.acc}" stroke="{c.cut}" stroke-width="{c.sw(2)}"/>')
    for i in range(lines):
        y = 18 + i * 6
        w = 16 if i < lines - 1 else 10
        s += f'<rect x="15" y="{y}" width="{w}" height="2.4" rx="1" fill="{c.cut}"/>'
    return s


def bank(c):
    s = (f'<polygon points="24,6.5 41,16 7,16" fill="{c.fg}"/>'
         f'<circle cx="24" cy="12.3" r="2" fill="{c.acc}"/>'
         f'<rect x="9" y="17.5" width="30" height="3" rx="1" fill="{c.fg}"/>'
         f'<rect x="7.5" y="35" width="33" height="4.5" rx="1.2" fill="{c.fg}"/>')
    for x in (11.3, 18.4, 25.5, 32.6):
        s += f'<rect x="{x}" y="22" width="4.1" height="11.5" fill="{c.fg}"/>'
    return s


def tag_shape(c, color=None):
    col = color or c.fg
    return (f'<path d="M7 15 Q7 12.5 9.5 12.5 H31 L41 24 L31 35.5 H9.5 Q7 35.5 7 33 Z" fill="{col}"/>'
            f'<circle cx="32" cy="24" r="2.4" fill="{c.cut}"/>')


def database(c):
    return (f'<rect x="11" y="12" width="26" height="24" fill="{c.fg}"/>'
            f'<ellipse cx="24" cy="36" rx="13" ry="5" fill="{c.fg}"/>'
            f'<path d="M11 21 A13 5 0 0 0 37 21 M11 29 A13 5 0 0 0 37 29" {c.stroke(2.2, c.cut)}/>'
            f'<ellipse cx="24" cy="12" rx="13" ry="5" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(1.8)}"/>'
            f'<ellipse cx="24" cy="12" rx="7" ry="2.2" fill="{c.acc}"/>')


def monogram_v(c):
    return (f'<path d="M12.5 12.5 L24 36 L35.5 12.5" {c.stroke(6.4)}/>'
            f'<circle cx="24" cy="12.5" r="3.6" fill="{c.acc}"/>')


# ---------------------------------------------------------------- pictograms

def p_nuevo(c):
    return group(sheet(c, 11, 7, 23, 30), tx=-2, ty=-1) + badge(c, mini_plus)


def p_modificar(c):
    pencil = (f'<rect x="19.5" y="5" width="9" height="27" rx="1.2" fill="{c.fg}"/>'
              f'<rect x="19.5" y="5" width="9" height="5" rx="1.2" fill="{c.acc}"/>'
              f'<rect x="19.5" y="10" width="9" height="2.2" fill="{c.cut}"/>'
              f'<polygon points="19.5,32 28.5,32 24,41" fill="{c.acc}"/>'
              f'<polygon points="22.4,37.6 25.6,37.6 24,41" fill="{c.fg}"/>')
    return (f'<g transform="rotate(45 24 24)">{pencil}</g>'
            f'<path d="M24 39.5 H38" {c.stroke(3)}/>')


def p_eliminar(c):
    s = (f'<rect x="10.5" y="12" width="27" height="4.2" rx="2" fill="{c.fg}"/>'
         f'<path d="M19.5 12 V9.6 Q19.5 8 21 8 H27 Q28.5 8 28.5 9.6 V12" {c.stroke(2.6)}/>'
         f'<path d="M13 18.5 H35 L33.2 38 Q33 40 31 40 H17 Q15 40 14.8 38 Z" fill="{c.fg}"/>')
    for x in (19.5, 24, 28.5):
        s += f'<path d="M{x} 23 V35" {c.stroke(2.4, c.cut)}/>'
    return s


def p_guardar(c):
    return (f'<path d="M9 11 Q9 9 11 9 H31.5 L39 16.5 V37 Q39 39 37 39 H11 Q9 39 9 37 Z" fill="{c.fg}"/>'
            f'<rect x="14.5" y="9" width="15" height="9.5" fill="{c.cut}"/>'
            f'<rect x="24" y="11" width="3.4" height="5.4" fill="{c.fg}"/>'
            f'<rect x="14" y="25" width="20" height="14" rx="1.5" fill="{c.cut}"/>'
            f'<rect x="17" y="29" width="14" height="2.2" rx="1" fill="{c.acc}"/>'
            f'<rect x="17" y="33.5" width="10" height="2.2" rx="1" fill="{c.fg}"/>')


def p_cancelar(c):
    return (f'<circle cx="24" cy="24" r="14" {c.stroke(3.8)}/>'
            f'<path d="M14.1 33.9 L33.9 14.1" {c.stroke(3.8)}/>')


def p_buscar(c):
    return (f'<circle cx="21" cy="21" r="10" {c.stroke(3.8)}/>'
            f'<circle cx="21" cy="21" r="5" fill="{c.acc}" opacity="0.9"/>'
            f'<path d="M28.5 28.5 L38 38" {c.stroke(5.2)}/>')


def p_volver(c):
    return (f'<path d="M18 12.5 L9.5 21 L18 29.5" {c.stroke(3.8)}/>'
            f'<path d="M10 21 H28.5 A8.6 8.6 0 0 1 28.5 38.2 H17" {c.stroke(3.8)}/>')


def p_imprimir(c):
    return (f'<rect x="15" y="8" width="18" height="11" rx="1.5" fill="{c.fg}"/>'
            f'<rect x="8" y="17" width="32" height="15" rx="3.2" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(1.6)}"/>'
            f'<circle cx="34.5" cy="21.8" r="1.8" fill="{c.acc}"/>'
            f'<rect x="12.5" y="26" width="23" height="2.6" rx="1" fill="{c.cut}"/>'
            f'<rect x="15" y="27.3" width="18" height="13" rx="1.2" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(2)}"/>'
            f'<rect x="18" y="31.5" width="12" height="2" rx="1" fill="{c.cut}"/>'
            f'<rect x="18" y="35.3" width="8" height="2" rx="1" fill="{c.cut}"/>')


def p_vista_preliminar(c):
    return (sheet(c, 8, 6, 22, 30, lines=4)
            + f'<circle cx="30" cy="29" r="8" fill="{c.cut}" stroke="{c.fg}" stroke-width="{c.sw(3.4)}"/>'
            + f'<circle cx="30" cy="29" r="3.6" fill="{c.acc}"/>'
            + f'<path d="M35.8 34.8 L40.5 39.5" {c.stroke(5)}/>')


def p_examinar(c):
    return (f'<path d="M7 14 Q7 11.5 9.5 11.5 H18 Q19.2 11.5 20 12.5 L22.2 15 H35.5 Q38 15 38 17.5 V21 H15 L7 36 Z" fill="{c.acc}"/>'
            f'<path d="M14.5 21 H41.5 Q43 21 42.4 22.6 L36.6 36.4 Q36 38 34.2 38 H8.5 Q7 38 7.6 36.5 L13 22.4 Q13.5 21 14.5 21 Z" fill="{c.fg}"/>')


def p_acceso(c):
    return (f'<circle cx="16" cy="24" r="7.5" {c.stroke(4.2)}/>'
            f'<path d="M23.5 24 H39.5 M33.5 24 V30.5 M39 24 V29.5" {c.stroke(4.2)}/>'
            f'<circle cx="16" cy="24" r="2.4" fill="{c.acc}"/>')


def p_salir(c):
    return (f'<path d="M27 9.5 H13.5 Q11 9.5 11 12 V36 Q11 38.5 13.5 38.5 H27" {c.stroke(3.6)}/>'
            f'<path d="M20 24 H38.5 M31.5 17 L38.5 24 L31.5 31" {c.stroke(3.8)}/>')


def p_si(c):
    return f'<polyline points="10.5,25 20,34.5 37.5,14" {c.stroke(5.4)}/>'


def p_no(c):
    return f'<path d="M13 13 L35 35 M35 13 L13 35" {c.stroke(5.4)}/>'


def p_aceptar(c):
    return (f'<circle cx="24" cy="24" r="14.5" {c.stroke(3.4)}/>'
            f'<polyline points="16.5,24.5 22,30 32,18.5" {c.stroke(4)}/>')


def p_cerrar(c):
    return (f'<circle cx="24" cy="24" r="14.5" {c.stroke(3.4)}/>'
            f'<path d="M18.5 18.5 L29.5 29.5 M29.5 18.5 L18.5 29.5" {c.stroke(3.8)}/>')


def p_calculadora(c):
    s = (f'<rect x="11.5" y="6.5" width="25" height="35" rx="3.6" fill="{c.fg}"/>'
         f'<rect x="15" y="10" width="18" height="8" rx="1.4" fill="{c.cut}"/>'
         f'<rect x="24.5" y="12.2" width="6.5" height="3.6" rx="0.8" fill="{c.acc}"/>')
    for j, y in enumerate((21.5, 27.6, 33.7)):
        for i, x in enumerate((15.3, 21.9, 28.5)):
            col = c.acc if (i == 2 and j == 2) else c.cut
            s += f'<rect x="{x}" y="{y}" width="4.2" height="4.2" rx="0.9" fill="{col}"/>'
    return s


def p_navegador(c):
    return (f'<rect x="6.5" y="8.5" width="35" height="31" rx="3.6" fill="{c.fg}"/>'
            f'<rect x="6.5" y="15.5" width="35" height="2.2" fill="{c.cut}"/>'
            + "".join(f'<circle cx="{x}" cy="12.1" r="1.4" fill="{c.acc if x == 11 else c.cut}"/>'
                      for x in (11, 15, 19))
            + f'<circle cx="24" cy="28.5" r="7.6" {c.stroke(2.2, c.cut)}/>'
            + f'<ellipse cx="24" cy="28.5" rx="3.2" ry="7.6" {c.stroke(1.8, c.cut)}/>'
            + f'<path d="M16.4 28.5 H31.6" {c.stroke(1.8, c.cut)}/>')


def p_web(c):
    return (f'<circle cx="24" cy="24" r="14.5" {c.stroke(3.2)}/>'
            f'<ellipse cx="24" cy="24" rx="6.2" ry="14.5" {c.stroke(2.6)}/>'
            f'<path d="M9.5 24 H38.5 M11.6 16.8 H36.4 M11.6 31.2 H36.4" {c.stroke(2.4)}/>')


def p_ayuda(c):
    return (f'<circle cx="24" cy="24" r="15" {c.stroke(3.2)}/>'
            f'<path d="M18.6 19.6 A5.6 5.6 0 1 1 26.8 24.5 Q24 26 24 29" {c.stroke(3.8)}/>'
            f'<circle cx="24" cy="34.2" r="2.3" fill="{c.fg}"/>')


def p_acerca_de(c):
    return (f'<circle cx="24" cy="24" r="15" {c.stroke(3.2)}/>'
            f'<circle cx="24" cy="16.5" r="2.5" fill="{c.fg}"/>'
            f'<rect x="21.8" y="21" width="4.4" height="13.5" rx="1.8" fill="{c.fg}"/>')


def p_cambiar_usuario(c):
    cx, cy, r = 24, 23, 13.5
    a0, a1 = math.radians(200), math.radians(340)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f'<path d="M{_f(x0)} {_f(y0)} A{r} {r} 0 0 1 {_f(x1)} {_f(y1)}" {c.stroke(2.8, c.acc)}/>'
    head = arrowhead(x1 + 1.5, y1 + 3.5, -math.sin(a1), math.cos(a1), 5.5, c.acc)
    return (person(c, cx=15.5, cy=27, s=0.72) + person(c, cx=32.5, cy=27, s=0.72) + arc + head)


def p_email(c):
    return (f'<rect x="7" y="12" width="34" height="24" rx="3.2" fill="{c.fg}"/>'
            f'<path d="M9 14.5 L24 26 L39 14.5" {c.stroke(2.8, c.cut)}/>'
            f'<path d="M9.5 34 L19.5 24.5 M38.5 34 L28.5 24.5" {c.stroke(1.8, c.cut)}/>')


def p_historial(c):
    cx, cy, r = 25, 25, 13
    a0 = math.radians(208)
    a1 = math.radians(150 + 360)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f'<path d="M{_f(x0)} {_f(y0)} A{r} {r} 0 1 1 {_f(x1)} {_f(y1)}" {c.stroke(3.4)}/>'
    tx, ty = math.sin(a0), -math.cos(a0)
    head = arrowhead(x0 + tx * 2.5 - 0.5, y0 + ty * 2.5, tx, ty, 7, c.fg)
    return arc + head + f'<path d="M25 17.5 V25.5 L31 29" {c.stroke(3.2, c.acc)}/>'


def p_vehiculo(c):
    return car(c, s=1.04, ty=-1)


def p_listado_uno(c):
    return sheet(c, 11.5, 6.5, 25, 34, lines=5, first_acc=True)


def p_listado_todos(c):
    return (f'<rect x="17" y="5.5" width="23" height="29" rx="2" fill="{c.fg}" opacity="0.45"/>'
            f'<rect x="13.5" y="9" width="23" height="29" rx="2" fill="{c.fg}" opacity="0.7"/>'
            + sheet(c, 9.5, 12.5, 23, 29, lines=4, first_acc=True, fold=0.01))


def p_calendario(c):
    s = (f'<rect x="8.5" y="10.5" width="31" height="29" rx="3.2" fill="{c.fg}"/>'
         f'<path d="M8.5 13.7 Q8.5 10.5 11.7 10.5 H36.3 Q39.5 10.5 39.5 13.7 V19 H8.5 Z" fill="{c.acc}"/>'
         f'<rect x="14.5" y="6.5" width="3.6" height="8" rx="1.8" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(1.4)}"/>'
         f'<rect x="29.9" y="6.5" width="3.6" height="8" rx="1.8" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(1.4)}"/>')
    for j, y in enumerate((22.5, 28, 33.5)):
        for i, x in enumerate((12.5, 18.6, 24.7, 30.8)):
            if j == 2 and i == 3:
                continue
            col = c.acc if (i == 2 and j == 1) else c.cut
            s += f'<rect x="{x}" y="{y}" width="4" height="3.6" rx="0.8" fill="{col}"/>'
    return s


def p_banco(c):
    return bank(c)


def p_tickets(c):
    zig = " ".join(f"L{_f(34 - i * 2.5)} {38.5 if i % 2 == 0 else 41}" for i in range(9))
    s = f'<path d="M14 9 Q14 7 16 7 H32 Q34 7 34 9 V41 {zig} L14 41 Z" fill="{c.fg}"/>'
    for i, w in enumerate((14, 10, 14, 8)):
        s += f'<rect x="17" y="{12 + i * 5}" width="{w}" height="2.2" rx="1" fill="{c.cut}"/>'
    s += f'<rect x="17" y="32" width="14" height="3" rx="1" fill="{c.acc}"/>'
    return s


def p_etiquetas(c):
    s = tag_shape(c)
    x = 11.5
    for w in (1.4, 2.6, 1.4, 1.4, 3, 1.4, 2.4, 1.4, 1.4):
        s += f'<rect x="{_f(x)}" y="17" width="{w}" height="14" fill="{c.cut}"/>'
        x += w + 1.1
    return s


def p_listados(c):
    s = sheet(c, 9.5, 6.5, 27, 34, lines=1)
    for i, h in enumerate((10, 16, 7)):
        s += f'<rect x="{15 + i * 6.5}" y="{36 - h}" width="4.6" height="{h}" rx="0.8" fill="{c.acc if i == 1 else c.cut}"/>'
    return s


def p_telefono(c):
    return (f'<path d="M15.5 8.5 Q11 8.8 10 13.5 Q8.8 24 19.5 33.5 Q27.5 40.5 35.5 39 Q39.5 38.3 39.5 34 '
            f'L39 30.6 Q38.6 29 37 28.7 L31.6 27.8 Q30 27.6 29.2 28.9 L27.6 31.3 Q21.5 28.2 17.7 21.4 '
            f'L20.1 19.9 Q21.4 19 21.2 17.4 L20.4 11.8 Q20.1 9.4 17.8 9 Z" fill="{c.fg}"/>'
            f'<path d="M27 10.5 A11 11 0 0 1 37.5 21 M27 16 A5.5 5.5 0 0 1 32 21" {c.stroke(2.6, c.acc)}/>')


def p_conceptos(c):
    return (
        f'<path d="M24 6.5 L38 12 V22.5 Q38 34.5 24 41.5 Q10 34.5 10 22.5 V12 Z" fill="{c.fg}"/>'
        f'<rect x="18" y="22" width="12" height="10" rx="1.6" fill="{c.cut}"/>'
        f'<path d="M20.5 22 V19.5 A3.5 3.5 0 0 1 27.5 19.5 V22" {c.stroke(2.4, c.cut)}/>'
        f'<circle cx="24" cy="26.6" r="1.7" fill="{c.acc}"/>')


def p_caracteristicas(c):
    s = ""
    for y in (13.5, 24, 34.5):
        s += f'<polyline points="8.5,{y} 11.5,{y + 3} 16.5,{y - 3}" {c.stroke(3, c.acc)}/>'
        s += f'<path d="M22 {y} H39.5" {c.stroke(3.4)}/>'
    return s


def p_video(c):
    return (f'<rect x="6.5" y="10.5" width="35" height="27" rx="5.5" fill="{c.fg}"/>'
            f'<polygon points="20,17 32,24 20,31" fill="{c.cut}"/>'
            f'<rect x="10" y="33" width="28" height="1.8" rx="0.9" fill="{c.acc}"/>')


def p_control_remoto(c):
    return (f'<rect x="7" y="8" width="34" height="24" rx="3.2" {c.stroke(3)}/>'
            f'<path d="M24 32.5 V36.5 M17 38.5 H31" {c.stroke(3.2)}/>'
            f'<polygon points="19.5,12.5 19.5,27.5 23.2,24 25.9,29.6 28.4,28.4 25.7,22.9 30.8,22.6" '
            f'fill="{c.acc}" stroke="{c.cut}" stroke-width="{c.sw(1)}" stroke-linejoin="round"/>')


def p_chat(c):
    return (f'<path d="M10.5 8 H28.5 Q32 8 32 11.5 V22.5 Q32 26 28.5 26 H17.5 L11 31.5 V26 H10.5 '
            f'Q7 26 7 22.5 V11.5 Q7 8 10.5 8 Z" fill="{c.fg}"/>'
            f'<path d="M22.5 19 H37.5 Q41 19 41 22.5 V31.5 Q41 35 37.5 35 H37 V40 L31.5 35 H22.5 '
            f'Q19 35 19 31.5 V22.5 Q19 19 22.5 19 Z" fill="{c.acc}" stroke="{c.cut}" stroke-width="{c.sw(2.4)}"/>'
            + "".join(f'<circle cx="{x}" cy="27" r="1.6" fill="{c.cut}"/>' for x in (25, 30, 35)))


def p_flecha_derecha(c):
    return f'<path d="M9.5 24 H37 M27.5 14 L37.5 24 L27.5 34" {c.stroke(4.8)}/>'


def p_flecha_izquierda(c):
    return f'<path d="M38.5 24 H11 M20.5 14 L10.5 24 L20.5 34" {c.stroke(4.8)}/>'


def p_cobrar(c):
    return (f'<circle cx="21" cy="22" r="13" fill="{c.fg}"/>'
            f'<circle cx="21" cy="22" r="10" {c.stroke(1.6, c.cut)}/>'
            + euro(c, 21, 28.5, 17, c.cut) + badge(c, mini_in))


def p_nuevo_pago(c):
    return (f'<rect x="6.5" y="11" width="31" height="21" rx="3" fill="{c.fg}"/>'
            f'<rect x="6.5" y="15.5" width="31" height="4" fill="{c.cut}"/>'
            f'<rect x="10.5" y="23.5" width="7" height="4.5" rx="1" fill="{c.acc}"/>' + badge(c, mini_plus))


def _invoice(c, tx=0.0, ty=0.0, s=1.0):
    return group(sheet(c, 11, 6.5, 25, 34, lines=0) + euro(c, 23.5, 31, 19, c.cut)
                 + f'<rect x="15" y="34" width="17" height="2.2" rx="1" fill="{c.acc}"/>', tx=tx, ty=ty, s=s)


def p_facturar(c):
    return _invoice(c, tx=-3, ty=-1.5) + badge(c, mini_check)


def p_ver_factura(c):
    return _invoice(c, tx=-3, ty=-1.5) + badge(c, mini_eye)


def p_resumen(c):
    return (sheet(c, 11, 6.5, 26, 34, lines=0)
            + f'<path d="M30.5 15 H18 L24.5 23.5 L18 32 H30.5" {c.stroke(3.2, c.cut)}/>'
            + f'<rect x="28.5" y="30.5" width="4" height="3" fill="{c.acc}"/>')


def p_ganancias(c):
    return chart(c, True)


def p_gastos(c):
    return chart(c, False)


def p_estado(c):
    return (f'<path d="M13 7.5 V40.5" {c.stroke(3.4)}/>'
            f'<path d="M14 9.5 H37 L31.5 17.5 L37 25.5 H14 Z" fill="{c.fg}"/>'
            f'<rect x="17" y="13.5" width="9" height="8" fill="{c.acc}"/>')


def p_cartel(c):
    return (f'<path d="M15 31 V40.5 M33 31 V40.5" {c.stroke(3.4)}/>'
            f'<rect x="7.5" y="8.5" width="33" height="23" rx="3.2" fill="{c.fg}"/>'
            f'<circle cx="18.5" cy="15.5" r="2.8" {c.stroke(2.2, c.cut)}/>'
            f'<circle cx="29.5" cy="24.5" r="2.8" {c.stroke(2.2, c.cut)}/>'
            f'<path d="M30 13 L18 27" {c.stroke(2.6, c.acc)}/>')


def p_pintura(c):
    return (f'<path d="M24 6.5 C24 6.5 12 20.5 12 28 A12 12 0 0 0 36 28 C36 20.5 24 6.5 24 6.5 Z" fill="{c.fg}"/>'
            f'<path d="M17.5 28.5 A6.5 6.5 0 0 0 22 34.5" {c.stroke(2.6, c.acc)}/>')


def p_repuestos(c):
    return gear(c, r=15.5)


def p_mano_obra(c):
    sd = (f'<path d="M23.5 23.5 L36 36" {c.stroke(3.2)}/>'
          f'<path d="M11.5 11.5 L21 21" {c.stroke(7.4, c.acc)}/>'
          f'<path d="M11.5 11.5 L21 21" {c.stroke(2, c.cut)}/>')
    return sd + wrench(c, s=1.02)


def p_presupuesto(c):
    return group(clipboard(c), tx=-3, ty=-1) + badge(c, mini_euro)


def p_orden_trabajo(c):
    return group(clipboard(c), tx=-3, ty=-1) + badge(c, mini_wrench)


def p_orden_venta(c):
    return (f'<path d="M6.5 10.5 H11.5 L16 29.5 H35" {c.stroke(3.2)}/>'
            f'<polygon points="13.3,15.5 40,15.5 36.6,27 15.8,27" fill="{c.fg}"/>'
            f'<path d="M21 15.5 V27 M28 15.5 V27" {c.stroke(1.8, c.cut)}/>'
            f'<circle cx="18.5" cy="35.5" r="3" fill="{c.acc}"/><circle cx="32" cy="35.5" r="3" fill="{c.acc}"/>')


def p_facturacion(c):
    return _invoice(c)


def p_albaranes_pendientes(c):
    return group(sheet(c, 11, 7, 23, 30, lines=4), tx=-2, ty=-1) + badge(c, mini_clock)


def p_control_cobros(c):
    return group(coins(c), tx=-1.5, ty=-3) + badge(c, mini_in)


def p_control_pagos(c):
    return group(coins(c), tx=-1.5, ty=-3) + badge(c, mini_out)


def p_orden_compra(c):
    return (f'<rect x="5" y="12.5" width="23" height="18" rx="2" fill="{c.fg}"/>'
            f'<rect x="8.5" y="18.5" width="16" height="2.6" rx="1" fill="{c.acc}"/>'
            f'<path d="M29.5 17.5 H35.5 Q36.6 17.5 37.3 18.4 L42.2 24.6 Q43 25.6 43 26.9 V30.5 H29.5 Z" fill="{c.fg}"/>'
            f'<path d="M31.5 19.8 H35 L38.8 24.5 H31.5 Z" fill="{c.cut}"/>'
            f'<circle cx="13" cy="32.5" r="4.4" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(2.4)}"/>'
            f'<circle cx="35.5" cy="32.5" r="4.4" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(2.4)}"/>')


def p_recepcion_facturas(c):
    return (group(sheet(c, 15, 5, 18, 24, lines=0) + euro(c, 24, 23, 13, c.cut), ty=0)
            + f'<path d="M7 28 H16.5 L19 32.5 H29 L31.5 28 H41 V37.5 Q41 40 38.5 40 H9.5 Q7 40 7 37.5 Z" '
              f'fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(1.6)}"/>'
            + f'<rect x="19" y="32.5" width="10" height="2.4" rx="1" fill="{c.acc}"/>')


def _box(c):
    return (f'<rect x="9" y="17" width="28" height="22" rx="2" fill="{c.fg}"/>'
            f'<rect x="7" y="11" width="32" height="8" rx="1.6" fill="{c.fg}" stroke="{c.cut}" stroke-width="{c.sw(2)}"/>'
            f'<rect x="19.5" y="11.8" width="7" height="13" fill="{c.acc}"/>')


def p_albaranes_pendientes_compra(c):
    return group(_box(c), tx=-2, ty=-2) + badge(c, mini_clock)


def p_datos_taller(c):
    s = (f'<path d="M6.5 20.5 L24 8.5 L41.5 20.5 V39.5 H6.5 Z" fill="{c.fg}"/>'
         f'<rect x="13.5" y="24" width="21" height="15.5" fill="{c.cut}"/>')
    for y in (27.5, 31.5, 35.5):
        s += f'<path d="M15 {y} H33" {c.stroke(1.8)}/>'
    s += f'<circle cx="24" cy="17.5" r="2.6" fill="{c.acc}"/>'
    return s


def p_personal(c):
    cap = (f'<path d="M17 14.8 Q17 7.5 24 7.5 Q31 7.5 31 14.8 Z" fill="{c.acc}"/>'
           f'<rect x="16" y="13.6" width="19.5" height="3" rx="1.5" fill="{c.acc}"/>')
    return person(c, cy=24.5) + cap


def p_clientes(c):
    return (person(c, cx=31, cy=21.5, s=0.82, color=c.acc)
            + person(c, cx=20, cy=25, s=0.95, outline=True))


def p_cliente(c):
    return person(c, cy=24)


def p_proveedores(c):
    return factory(c)


def p_seguros(c):
    return (f'<path d="M7.5 24.5 A16.5 14.5 0 0 1 40.5 24.5 Q36.4 21.8 32.2 24.5 Q28.1 21.8 24 24.5 '
            f'Q19.9 21.8 15.8 24.5 Q11.6 21.8 7.5 24.5 Z" fill="{c.fg}"/>'
            f'<path d="M24 8 V10.2 M24 24.5 V36.2 Q24 40 27.6 40 Q31 40 31 36.6" {c.stroke(3)}/>'
            f'<path d="M24 10.3 Q19 14 17.8 22.8" {c.stroke(1.6, c.acc)}/>')


def p_peritos(c):
    return group(person(c, cy=24), tx=-3, ty=-2) + badge(c, mini_search)


def p_usuario(c):
    return person(c, cy=24)


def p_cuentas_usuarios(c):
    return group(person(c, cy=24), tx=-3, ty=-2) + badge(c, mini_key)


def p_tipos_usuarios(c):
    return group(person(c, cy=24), tx=-3, ty=-2) + badge(c, mini_shield)


def p_tipos_clientes(c):
    return group(p_clientes(c), tx=-3, ty=-2) + badge(c, mini_tag)


def p_tipos_proveedor(c):
    return group(factory(c), tx=-3, ty=-2, s=0.92) + badge(c, mini_tag)


def p_tipos_repuestos(c):
    return group(gear(c, r=15), tx=-3, ty=-3, s=0.92) + badge(c, mini_tag)


def p_descripciones_cortas(c):
    s = ""
    for i, w in enumerate((26, 20, 24, 14)):
        s += f'<rect x="7" y="{9 + i * 7}" width="{w}" height="3.6" rx="1.6" fill="{c.fg}"/>'
    return s + badge(c, mini_gear)


def p_marcas_modelos(c):
    return car(c, s=0.86, tx=-3, ty=-5) + badge(c, mini_tag)


def p_bancos(c):
    return bank(c)


def p_formas_pago(c):
    return (f'<rect x="5.5" y="11" width="31" height="21" rx="3" fill="{c.fg}"/>'
            f'<rect x="5.5" y="15.5" width="31" height="4" fill="{c.cut}"/>'
            f'<rect x="9.5" y="23.5" width="7" height="4.5" rx="1" fill="{c.acc}"/>'
            f'<circle cx="34" cy="31" r="8.5" fill="{c.acc}" stroke="{c.cut}" stroke-width="{c.sw(2.4)}"/>'
            + euro(c, 34, 35.4, 12, c.cut))


def p_colores(c):
    return (f'<circle cx="19" cy="19" r="9.5" fill="{c.fg}"/>'
            f'<circle cx="29" cy="19" r="9.5" fill="{c.acc}" stroke="{c.cut}" stroke-width="{c.sw(2)}"/>'
            f'<circle cx="24" cy="29" r="9.5" fill="{TEAL if c.cut != TEAL else WHITE}" '
            f'stroke="{c.cut}" stroke-width="{c.sw(2)}"/>')


def p_ventas(c):
    return (f'<g transform="rotate(-35 24 24)">{tag_shape(c)}</g>'
            + euro(c, 19.5, 31.5, 14, c.cut))


def p_compras(c):
    return (f'<path d="M11.5 17 H36.5 L34.8 38 Q34.6 40 32.6 40 H15.4 Q13.4 40 13.2 38 Z" fill="{c.fg}"/>'
            f'<path d="M18.5 20.5 V14.5 A5.5 5.5 0 0 1 29.5 14.5 V20.5" {c.stroke(3)}/>'
            f'<circle cx="18.5" cy="21" r="1.8" fill="{c.acc}"/><circle cx="29.5" cy="21" r="1.8" fill="{c.acc}"/>')


def p_elegir(c):
    return (group(sheet(c, 8, 8, 20, 26, lines=3), tx=-1) +
            group(coins(c, cx=31, base=37, n=3), s=0.9, tx=1.5, ty=0.5))


def p_asistente(c):
    s = ""
    for i in range(4):
        s += f'<rect x="7" y="{9 + i * 7.5}" width="{22 if i % 2 == 0 else 18}" height="3.6" rx="1.6" fill="{c.fg}"/>'
    return s + badge(c, mini_search)


def p_foto(c):
    return (f'<path d="M8 16 Q8 13 11 13 H16 L19 9 H29 L32 13 H37 Q40 13 40 16 V35 Q40 38 37 38 H11 Q8 38 8 35 Z" fill="{c.fg}"/>'
            f'<circle cx="24" cy="25.5" r="8" fill="{c.cut}"/>'
            f'<circle cx="24" cy="25.5" r="4.8" fill="{c.acc}"/>'
            f'<circle cx="35" cy="17.5" r="1.5" fill="{c.acc}"/>')


def p_carpeta(c):
    return (f'<path d="M7 13 Q7 10.5 9.5 10.5 H18.5 L22 14.5 H38.5 Q41 14.5 41 17 V36 Q41 38.5 38.5 38.5 H9.5 Q7 38.5 7 36 Z" fill="{c.fg}"/>'
            f'<rect x="7" y="18" width="34" height="2.4" fill="{c.cut}" opacity="0.5"/>')


def p_copia_seguridad(c):
    return group(database(c), tx=-3, ty=-2, s=0.92) + badge(c, mini_out)


def p_mantenimiento(c):
    return group(database(c), tx=-3, ty=-2, s=0.92) + badge(c, mini_wrench)


def p_series(c):
    return (sheet(c, 10, 6.5, 25, 34, lines=0)
            + f'<path d="M19 15 L17 34 M27 15 L25 34 M15 21 H30 M14 28 H29" {c.stroke(2.6, c.cut)}/>'
            + f'<rect x="29" y="34" width="3.5" height="2.4" fill="{c.acc}"/>')


def p_impresoras(c):
    return group(p_imprimir(c), tx=-3, ty=-3, s=0.9) + badge(c, mini_gear)


def p_fabricante(c):
    return monogram_v(c)


def p_velmor(c):
    return monogram_v(c)


# Action icons: pictogram and the colour of the icon's tile.
ACTIONS = {
    # master form
    "nuevo": (p_nuevo, TEAL), "modificar": (p_modificar, BLUE), "eliminar": (p_eliminar, CORAL),
    "guardar": (p_guardar, TEAL), "cancelar": (p_cancelar, CORAL), "buscar": (p_buscar, BLUE),
    "volver": (p_volver, BLUE),
    # prints
    "imprimir": (p_imprimir, BLUE), "vista_preliminar": (p_vista_preliminar, BLUE),
    "vehiculo": (p_vehiculo, BLUE), "historial": (p_historial, BLUE),
    "listado_uno": (p_listado_uno, BLUE), "listado_todos": (p_listado_todos, BLUE),
    "listados": (p_listados, BLUE), "tickets": (p_tickets, BLUE), "etiquetas": (p_etiquetas, BLUE),
    "cartel": (p_cartel, BLUE), "resumen": (p_resumen, BLUE),
    # questions and access
    "acceso": (p_acceso, TEAL), "salir": (p_salir, CORAL), "si": (p_si, TEAL), "no": (p_no, CORAL),
    "aceptar": (p_aceptar, TEAL), "cerrar": (p_cerrar, CORAL),
    # tools of the main window
    "cambiar_usuario": (p_cambiar_usuario, BLUE), "navegador": (p_navegador, BLUE),
    "calculadora": (p_calculadora, BLUE), "calendario": (p_calendario, BLUE),
    "flecha_derecha": (p_flecha_derecha, BLUE), "flecha_izquierda": (p_flecha_izquierda, BLUE),
    # about and help
    "ayuda": (p_ayuda, BLUE), "acerca_de": (p_acerca_de, BLUE), "conceptos": (p_conceptos, BLUE),
    "email": (p_email, BLUE), "web": (p_web, BLUE), "telefono": (p_telefono, BLUE),
    "caracteristicas": (p_caracteristicas, BLUE), "video": (p_video, BLUE),
    "control_remoto": (p_control_remoto, BLUE), "chat": (p_chat, BLUE),
    # settings
    "examinar": (p_examinar, BLUE), "foto": (p_foto, BLUE), "carpeta": (p_carpeta, BLUE),
    "impresoras": (p_impresoras, BLUE), "series": (p_series, BLUE),
    "copia_seguridad": (p_copia_seguridad, BLUE), "mantenimiento": (p_mantenimiento, BLUE),
    # pickers ("Asistente de ...") and record kinds
    "asistente": (p_asistente, BLUE), "banco": (p_banco, BLUE), "cliente": (p_cliente, BLUE),
    "usuario": (p_usuario, BLUE), "pintura": (p_pintura, BLUE), "estado": (p_estado, BLUE),
    # money
    "cobrar": (p_cobrar, TEAL), "nuevo_pago": (p_nuevo_pago, TEAL), "facturar": (p_facturar, TEAL),
    "ver_factura": (p_ver_factura, BLUE), "ganancias": (p_ganancias, BLUE), "gastos": (p_gastos, BLUE),
    "presupuesto": (p_presupuesto, BLUE), "orden_trabajo": (p_orden_trabajo, BLUE),
    # the program and its maker
    "velmor": (p_velmor, BLUE), "fabricante": (p_fabricante, TEAL),
}

# Page buttons of the main window: pictogram and the page's accent colour.
PAGES = {
    "clientes": (p_clientes, TEAL), "vehiculos": (p_vehiculo, TEAL), "personal": (p_personal, TEAL),
    "proveedores": (p_proveedores, TEAL), "seguros": (p_seguros, TEAL), "peritos": (p_peritos, TEAL),
    "repuestos": (p_repuestos, TEAL), "mano_obra": (p_mano_obra, TEAL),
    "presupuesto": (p_presupuesto, AMBER), "orden_venta": (p_orden_venta, AMBER),
    "facturacion": (p_facturacion, AMBER), "albaranes_pendientes": (p_albaranes_pendientes, AMBER),
    "control_cobros": (p_control_cobros, AMBER), "ganancias": (p_ganancias, AMBER),
    "orden_compra": (p_orden_compra, CORAL), "recepcion_facturas": (p_recepcion_facturas, CORAL),
    "albaranes_pendientes_compra": (p_albaranes_pendientes_compra, CORAL),
    "control_pagos": (p_control_pagos, CORAL), "gastos": (p_gastos, CORAL),
    "datos_taller": (p_datos_taller, SLATE), "cuentas_usuarios": (p_cuentas_usuarios, SLATE),
    "tipos_usuarios": (p_tipos_usuarios, SLATE), "tipos_clientes": (p_tipos_clientes, SLATE),
    "tipos_proveedor": (p_tipos_proveedor, SLATE), "tipos_repuestos": (p_tipos_repuestos, SLATE),
    "descripciones_cortas": (p_descripciones_cortas, SLATE), "marcas_modelos": (p_marcas_modelos, SLATE),
    "bancos": (p_bancos, SLATE), "formas_pago": (p_formas_pago, SLATE), "colores": (p_colores, SLATE),
    # the chooser, its two sub-choosers and the listing launchers
    "elegir": (p_elegir, AMBER), "ventas": (p_ventas, AMBER), "compras": (p_compras, CORAL),
    "volver": (p_volver, SLATE), "listado_uno": (p_listado_uno, SLATE),
    "listado_todos": (p_listado_todos, SLATE),
}
