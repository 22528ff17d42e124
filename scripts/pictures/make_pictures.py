#!/usr/bin/env python3
"""Draws every picture of "fotos e iconos" as SVG and turns it into PNG with rsvg-convert.

    python3 make_pictures.py [--out DIR] [--sheet DIR]

--out   the pictures folder to write (default: "fotos e iconos" of the repository)
--sheet also writes contact sheets (PNG) of the whole set into DIR, for looking at it
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictograms as P  # noqa: E402
from pictograms import (AMBER, BLUE, BLUE_2, CORAL, GREY, GREY_2, INK, SLATE, TEAL, WHITE,  # noqa: E402
                        Ctx, group)

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FONT = 'font-family="DejaVu Sans"'

ICON_SIZES = (16, 24, 32, 48, 96)   # 48 is the main size and has no sub folder


# ---------------------------------------------------------------- rendering

class Renderer:
    def __init__(self, out):
        self.out = out
        self.tmp = tempfile.mkdtemp(prefix="velmor-pictures-")
        self.index = []          # (relative path, size text, description)
        self.n = 0

    def png(self, rel, svg_text, w, h, what):
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.n += 1
        src = os.path.join(self.tmp, f"{self.n}.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", path, src], check=True)
        self.index.append((rel, f"{w}x{h}", what))

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)


def svg(vw, vh, body, background=None):
    bg = f'<rect width="{vw}" height="{vh}" fill="{background}"/>' if background else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{vw}" height="{vh}" '
            f'viewBox="0 0 {vw} {vh}">{bg}{body}</svg>')


def text(x, y, s, size, color, weight="bold", anchor="start", spacing=0):
    ls = f' letter-spacing="{spacing}"' if spacing else ""
    s = s.replace("&", "&amp;")
    return (f'<text x="{x}" y="{y}" {FONT} font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{color}"{ls}>{s}</text>')


def place(picto, ctx, cx, cy, size):
    """A pictogram of the 48 grid drawn `size` pixels wide, centred on (cx, cy)."""
    return group(picto(ctx), tx=cx - 24, ty=cy - 24, s=size / 48.0)


# ---------------------------------------------------------------- pieces

def icon_body(picto, color):
    return (f'<rect x="2" y="2" width="44" height="44" rx="10" fill="{color}"/>'
            + picto(Ctx(cut=color)))


def tile_body(picto, accent):
    return (f'<rect x="3" y="3" width="90" height="90" rx="20" fill="{BLUE}"/>'
            f'<circle cx="48" cy="44" r="31" fill="{BLUE_2}"/>'
            + place(picto, Ctx(cut=BLUE_2), 48, 44, 62)
            + f'<rect x="34" y="81" width="28" height="5" rx="2.5" fill="{accent}"/>')


def monogram(x, y, size, tile=TEAL):
    s = size / 48.0
    return (f'<g transform="translate({x} {y}) scale({s:.4f})">'
            f'<rect x="2" y="2" width="44" height="44" rx="10" fill="{tile}"/>'
            + P.monogram_v(Ctx(cut=tile)) + '</g>')


def watermark(picto, cx, cy, size, light="#ebeff4", back=WHITE, acc="#f4eacb"):
    return place(picto, Ctx(fg=light, cut=back, acc=acc, k=1.0), cx, cy, size)


def header_band(w, h, title_size, subtitle=None, mono=48):
    mono = min(mono, h - 10)
    pad = (h - mono) / 2
    s = (f'<rect width="{w}" height="{h}" fill="{BLUE}"/>'
         f'<rect y="{h}" width="{w}" height="4" fill="{TEAL}"/>'
         + monogram(pad * 0.9, pad, mono))
    tx = pad * 0.9 + mono + 14
    if subtitle:
        s += text(tx, h / 2 + title_size * 0.12, "Velmor", title_size, WHITE)
        s += text(tx + 1, h / 2 + title_size * 0.12 + title_size * 0.62, subtitle, max(11, title_size * 0.36),
                  SLATE, weight="normal")
    else:
        s += text(tx, h / 2 + title_size * 0.36, "Velmor", title_size, WHITE)
    return s


# ---------------------------------------------------------------- the set

SLOGAN = "Gestión integral para talleres de reparación"

ICON_TEXT = {
    "nuevo": "Nuevo: empieza una ficha nueva",
    "modificar": "Modificar: cambia la ficha mostrada",
    "eliminar": "Eliminar: borra la ficha mostrada",
    "guardar": "Guardar: valida y guarda la ficha",
    "cancelar": "Cancelar: deshace la edición",
    "buscar": "Buscar: elegir clave y buscar",
    "volver": "Volver / VOLVER: cierra la pantalla",
    "imprimir": "Imprimir",
    "vista_preliminar": "Vista Preliminar (ficha impresa, vista previa)",
    "vehiculo": "Vehículo: imprime la ficha del vehículo; también ficha de vehículos",
    "historial": "Historial: imprime el historial de trabajos del vehículo",
    "listado_uno": "Listado de una ficha (lanzadores de listados)",
    "listado_todos": "Listado de todas las fichas (lanzadores de listados)",
    "listados": "Impresora de listados / informes (LISTADOS / INFORMES)",
    "tickets": "Impresora de tickets (TICKETS); listado de tickets",
    "etiquetas": "Impresora de etiquetas (ETIQUETAS); imprimir etiquetas",
    "cartel": "Cartel de la tienda",
    "resumen": "Resumen",
    "acceso": "Acceso (pantalla de entrada)",
    "salir": "Salir (entrada, ventana principal, calendario, acerca de, ayuda)",
    "si": "Si (pregunta de salida)",
    "no": "No (pregunta de salida)",
    "aceptar": "Aceptar",
    "cerrar": "Cerrar",
    "cambiar_usuario": "Cambiar de Usuario",
    "navegador": "Navegador web",
    "calculadora": "Calculadora",
    "calendario": "Calendario / CALENDARIO (elegir fecha)",
    "flecha_derecha": "Derecha: segunda mitad de MAESTROS",
    "flecha_izquierda": "Izquierda: primera mitad de MAESTROS",
    "ayuda": "Ayuda",
    "acerca_de": "Acerca de",
    "conceptos": "CONCEPTOS: abre el aviso de protección de datos (ayuda/lopd.pdf)",
    "email": "Correo electrónico (CORREO)",
    "web": "Página web del fabricante",
    "telefono": "Teléfono / fax de soporte",
    "caracteristicas": "CARACTERISTICAS",
    "video": "VIDEO TUTORIALES",
    "control_remoto": "CONTROL REMOTO",
    "chat": "CHAT",
    "examinar": "Examinar: elegir un archivo (fotografía, logotipo)",
    "foto": "Fotografía / logotipo",
    "carpeta": "Elegir carpeta (copia de seguridad)",
    "impresoras": "Impresoras (ajustes de impresoras)",
    "series": "Series de facturas",
    "copia_seguridad": "Copia de Seguridad",
    "mantenimiento": "Mantenimiento de la base de datos",
    "asistente": "Asistente genérico (elegir una ficha de una lista)",
    "banco": "Asistente de Bancos",
    "cliente": "Asistente de Clientes",
    "usuario": "Asistente de Usuarios",
    "pintura": "Asistente de Pintura",
    "estado": "Estado",
    "cobrar": "Cobrar",
    "nuevo_pago": "Nuevo Pago",
    "facturar": "Facturar",
    "ver_factura": "Ver Factura",
    "ganancias": "Ganancias",
    "gastos": "Gastos",
    "presupuesto": "Presupuesto",
    "orden_trabajo": "Orden de Trabajo",
    "velmor": "Icono del programa (ventana, barra de tareas)",
    "fabricante": "Marca del fabricante",
}

PAGE_TEXT = {
    "clientes": "FICHAS: CLIENTES (frmclientes)",
    "vehiculos": "FICHAS: VEHICULOS (frmvehiculos)",
    "personal": "FICHAS: PERSONAL (frmpersonal)",
    "proveedores": "FICHAS: PROVEEDORES (frmproveedor)",
    "seguros": "FICHAS: COMPAÑIAS DE SEGUROS (frmseguro)",
    "peritos": "FICHAS: PERITOS (frmperito)",
    "repuestos": "FICHAS: REPUESTOS DE INVENTARIO (frmrepuestos)",
    "mano_obra": "FICHAS: TRABAJOS DE MANO OBRA (frmmanoobra)",
    "presupuesto": "VENTAS: PRESUPUESTO / ORDEN DE TRABAJO (frmpresupuesto)",
    "orden_venta": "VENTAS: ORDEN DE VENTA (frmventa)",
    "facturacion": "VENTAS: FACTURACION (frmfacturar)",
    "albaranes_pendientes": "VENTAS: ALBARANES PENDIENTES (frmcontrola)",
    "control_cobros": "VENTAS: CONTROL DE COBROS (frmcontrol)",
    "ganancias": "VENTAS: GANANCIAS (frmganancias)",
    "orden_compra": "COMPRAS: ORDEN DE COMPRA (frmpedido)",
    "recepcion_facturas": "COMPRAS: RECEPCION DE FACTURAS (frmfacturarp)",
    "albaranes_pendientes_compra": "COMPRAS: ALBARANES PENDIENTES (frmcontrolap)",
    "control_pagos": "COMPRAS: CONTROL DE PAGOS (frmcontrolp)",
    "gastos": "COMPRAS: GASTOS (frmperdidas)",
    "datos_taller": "MAESTROS: TALLER (frmtaller)",
    "cuentas_usuarios": "MAESTROS: USUARIOS (frmusuarios)",
    "tipos_usuarios": "MAESTROS: TIPOS DE USUARIOS (frmtipusu)",
    "tipos_clientes": "MAESTROS: TIPOS DE CLIENTES (frmticli)",
    "tipos_proveedor": "MAESTROS: TIPOS DE PROVEEDORES (frmtipro)",
    "tipos_repuestos": "MAESTROS: TIPOS DE REPUESTOS (frmtipo)",
    "descripciones_cortas": "MAESTROS: DESCRIPCIONES CORTAS (frmcorta)",
    "marcas_modelos": "MAESTROS: MARCAS Y MODELOS (frmmodelo)",
    "bancos": "MAESTROS: BANCOS (frmbancos)",
    "formas_pago": "MAESTROS: FORMAS DE PAGO (frmfpago)",
    "colores": "MAESTROS: COLORES (frmcolores)",
    "elegir": "Selector ALBARANES PENDIENTES / CONTROL DE PAGOS (frmelegir)",
    "ventas": "Selector: VENTAS (frmelegir -> frmiventa)",
    "compras": "Selector: COMPRAS (frmelegir -> frmicompra)",
    "volver": "Selectores y lanzadores de listados: VOLVER",
    "listado_uno": "Lanzadores de listados: una ficha (CLIENTE, VEHICULO, ...)",
    "listado_todos": "Lanzadores de listados: todas las fichas (CLIENTES, VEHICULOS, ...)",
}

# Hot-spot pictures of the main window: file, caption lines, page accent, pictogram.
ACCESOS = [
    ("clientes", ["CLIENTES"], TEAL, P.p_clientes, "frmclientes, trae FICHAS"),
    ("vehiculos", ["VEHICULOS"], TEAL, P.p_vehiculo, "frmvehiculos, trae FICHAS"),
    ("presupuesto", ["PRESUPUESTO"], AMBER, P.p_presupuesto, "frmpresupuesto, trae VENTAS"),
    ("orden_venta", ["ORDEN DE VENTA"], AMBER, P.p_orden_venta, "frmventa, trae VENTAS"),
    ("facturacion", ["FACTURACION"], AMBER, P.p_facturacion, "frmfacturar, trae VENTAS"),
    ("orden_compra", ["ORDEN DE COMPRA"], CORAL, P.p_orden_compra, "frmpedido, trae COMPRAS"),
    ("recepcion_facturas", ["RECEPCION", "DE FACTURAS"], CORAL, P.p_recepcion_facturas,
     "frmfacturarp, trae COMPRAS"),
    ("elegir", ["PENDIENTES /", "CONTROL"], SLATE, P.p_elegir, "frmelegir, trae FICHAS"),
]
CARD_W, CARD_H = 160, 104


def card_body(picto, caption, accent):
    s = (f'<rect x="1" y="1" width="{CARD_W - 2}" height="{CARD_H - 2}" rx="12" fill="{WHITE}" '
         f'stroke="{GREY_2}" stroke-width="2"/>'
         f'<rect x="1" y="14" width="5" height="{CARD_H - 28}" rx="2.5" fill="{accent}"/>')
    two = len(caption) > 1
    s += place(picto, Ctx(fg=BLUE, cut=WHITE, acc=TEAL), CARD_W / 2, 38 if not two else 33, 64 if not two else 56)
    y0 = 88 if not two else 77
    for i, line in enumerate(caption):
        s += text(CARD_W / 2, y0 + i * 15, line, 12.5, INK, anchor="middle")
    return s


def draw_icons(r):
    names = dict(P.ACTIONS)
    for name, (picto, _accent) in P.PAGES.items():
        names.setdefault(name, (picto, BLUE))
    for name, (picto, color) in sorted(names.items()):
        what = ICON_TEXT.get(name) or PAGE_TEXT.get(name, name)
        if name in P.PAGES and name not in P.ACTIONS:
            what = "icono pequeño de " + PAGE_TEXT[name]
        for size in ICON_SIZES:
            rel = f"iconos/{name}.png" if size == 48 else f"iconos/{size}/{name}.png"
            r.png(rel, svg(48, 48, icon_body(picto, color)), size, size, what)
    r.png("iconos/256/velmor.png", svg(48, 48, icon_body(P.p_velmor, BLUE)), 256, 256,
          "Icono del programa en grande")


def draw_pages(r):
    for name, (picto, accent) in P.PAGES.items():
        r.png(f"paginas/{name}.png", svg(96, 96, tile_body(picto, accent)), 96, 96,
              "botón de página " + PAGE_TEXT[name])


def draw_accesos(r):
    for name, caption, accent, picto, what in ACCESOS:
        r.png(f"accesos/{name}.png", svg(CARD_W, CARD_H, card_body(picto, caption, accent)),
              CARD_W, CARD_H, "zona de acceso directo de la ventana principal: " + what)


# Where the pictures of the main window's background stand (x, y, w, h).
PRINCIPAL_W, PRINCIPAL_H = 1000, 680
PANEL = (16, 92, 608, 492)          # the page frame (FICHAS, VENTAS, COMPRAS, MAESTROS)
BUTTONS = (16, 604, 608, 64)        # the row of window buttons
FABRICANTE = (752, 614, 232, 48)    # the maker's link


def principal_zones():
    zones = []
    for i, (name, *_rest) in enumerate(ACCESOS):
        col, row = i % 2, i // 2
        zones.append((name, 644 + col * 176, 124 + row * 116, CARD_W, CARD_H))
    zones.append(("fabricante", *FABRICANTE))
    return zones


def draw_backgrounds(r):
    W, H = PRINCIPAL_W, PRINCIPAL_H
    # main window
    s = header_band(W, 72, 30, SLOGAN)
    x, y, w, h = PANEL
    s += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" fill="{WHITE}" stroke="{GREY_2}" stroke-width="2"/>'
    s += text(644, 112, "ACCESOS DIRECTOS", 13, SLATE, spacing=1)
    for name, zx, zy, zw, zh in principal_zones():
        if name == "fabricante":
            continue
        entry = next(a for a in ACCESOS if a[0] == name)
        s += f'<g transform="translate({zx} {zy})">{card_body(entry[3], entry[1], entry[2])}</g>'
    x, y, w, h = BUTTONS
    s += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="12" fill="{GREY_2}" opacity="0.6"/>'
    s += f'<rect x="0" y="{H - 6}" width="{W}" height="6" fill="{BLUE}"/>'
    fx, fy, fw, fh = FABRICANTE
    s += f'<g transform="translate({fx} {fy})">{fabricante_body()}</g>'
    r.png("fondos/principal.png", svg(W, H, s, GREY), W, H,
          "fondo de la ventana principal (zonas en fondos/principal_zonas.txt)")

    # page backgrounds (behind the buttons of each page)
    pages = [("fichas", P.p_vehiculo, TEAL), ("ventas", P.p_facturacion, AMBER),
             ("compras", P.p_orden_compra, CORAL), ("maestros", P.p_repuestos, SLATE)]
    for name, picto, accent in pages:
        s = (f'<rect width="600" height="6" fill="{accent}"/>'
             + watermark(picto, 470, 330, 300))
        r.png(f"fondos/pagina_{name}.png", svg(600, 460, s, WHITE), 600, 460,
              f"fondo de la página {name.upper()} de la ventana principal, con su dibujo grande")

    # login
    s = (f'<rect width="200" height="340" fill="{BLUE}"/>'
         + place(P.p_repuestos, Ctx(fg=BLUE_2, cut=BLUE, acc=AMBER), 128, 96, 150)
         + place(P.p_mano_obra, Ctx(fg=TEAL, cut=BLUE, acc=AMBER), 60, 92, 90)
         + place(P.p_vehiculo, Ctx(fg=WHITE, cut=BLUE, acc=AMBER), 100, 196, 190)
         + f'<rect x="24" y="262" width="152" height="5" rx="2.5" fill="{BLUE_2}"/>'
         + "".join(f'<rect x="{30 + i * 36}" y="263" width="18" height="3" rx="1.5" fill="{AMBER}"/>'
                   for i in range(4))
         + text(100, 312, "TALLER", 14, SLATE, anchor="middle", spacing=4)
         + text(236, 86, "Velmor", 50, BLUE)
         + f'<rect x="240" y="104" width="64" height="5" rx="2.5" fill="{TEAL}"/>'
         + text(240, 134, "Gestión integral para", 15, INK, weight="normal")
         + text(240, 154, "talleres de reparación", 15, INK, weight="normal")
         + f'<rect x="200" y="334" width="320" height="6" fill="{TEAL}"/>')
    r.png("fondos/login.png", svg(520, 340, s, GREY), 520, 340,
          "fondo de la pantalla de entrada (frmcontraseña); abajo a la derecha queda libre")

    # exit question
    s = (header_band(360, 40, 16)
         + watermark(P.p_salir, 318, 158, 90, light="#e2e7ee", back=GREY)
         + text(180, 88, "¿Desea salir del programa?", 18, INK, anchor="middle")
         + f'<rect x="150" y="102" width="60" height="4" rx="2" fill="{CORAL}"/>')
    r.png("fondos/salir.png", svg(360, 200, s, GREY), 360, 200,
          "fondo de frmsalir con la pregunta; botones Si / No en la franja inferior (y 120..195)")

    # about and help
    for name, picto, what in (("acerca_de", P.p_velmor, "fondo de Acerca de (frmacercade)"),
                              ("ayuda", P.p_ayuda, "fondo de Ayuda (frmayuda)")):
        s = header_band(600, 96, 34, SLOGAN, mono=56) + watermark(picto, 500, 330, 200, light="#e2e7ee", back=GREY)
        r.png(f"fondos/{name}.png", svg(600, 440, s, GREY), 600, 440,
              what + "; el título va en la franja clara bajo la cabecera (y 100..440)")

    # chooser
    s = header_band(440, 56, 22) + watermark(P.p_elegir, 370, 200, 130, light="#e2e7ee", back=GREY)
    r.png("fondos/elegir.png", svg(440, 280, s, GREY), 440, 280,
          "fondo del selector frmelegir y de frmiventa / frmicompra")

    # dialog background, generic
    s = header_band(480, 40, 16)
    r.png("fondos/dialogo.png", svg(480, 320, s, GREY), 480, 320,
          "fondo genérico de diálogo pequeño (calendario, lanzadores de listados, impresión de vehículo)")

    # maker's strip
    r.png("fondos/fabricante.png", svg(232, 48, fabricante_body()), 232, 48,
          "tira con la marca del fabricante (enlace a su web), fondo transparente")

    # the paint chooser's vehicle
    r.png("fondos/pintura.png", svg(860, 460, paint_chooser_body(), WHITE), 860, 460,
          "vehículo visto desde arriba (delante a la derecha) bajo las casillas de frmpintura")

    # empty photo frame
    s = (place(P.p_foto, Ctx(fg=SLATE, cut=GREY_2, acc=GREY), 160, 104, 110)
         + text(160, 190, "Sin fotografía", 16, "#6b7f95", anchor="middle"))
    r.png("fondos/sin_foto.png", svg(320, 240, s, GREY_2), 320, 240,
          "marco de foto vacío (ficha sin fotografía o archivo ilegible)")


def paint_chooser_body():
    """A top view of a car, front to the right (its left side at the top), for frmpintura."""
    glass, body, panel, line = "#cfe3ec", GREY_2, GREY, BLUE
    s = ""
    # wheels, under the body
    for x in (200, 560):
        for y in (94, 346):
            s += f'<rect x="{x}" y="{y}" width="92" height="20" rx="6" fill="{INK}"/>'
    # mirrors
    for y in (96, 348):
        s += f'<ellipse cx="548" cy="{y + 8}" rx="16" ry="9" fill="{SLATE}" stroke="{line}" stroke-width="2"/>'
    # bumpers
    s += f'<rect x="106" y="140" width="26" height="180" rx="10" fill="{SLATE}" stroke="{line}" stroke-width="2"/>'
    s += f'<rect x="728" y="140" width="26" height="180" rx="10" fill="{SLATE}" stroke="{line}" stroke-width="2"/>'
    # body
    s += f'<rect x="120" y="108" width="620" height="244" rx="72" fill="{body}" stroke="{line}" stroke-width="3"/>'
    # trunk lid, roof and bonnet
    s += f'<rect x="142" y="138" width="140" height="184" rx="34" fill="{panel}" stroke="{line}" stroke-width="2"/>'
    s += f'<rect x="336" y="148" width="164" height="164" rx="18" fill="{panel}" stroke="{line}" stroke-width="2"/>'
    s += f'<rect x="566" y="132" width="148" height="196" rx="40" fill="{panel}" stroke="{line}" stroke-width="2"/>'
    # rear window and windscreen
    s += f'<path d="M290 146 L332 156 L332 304 L290 314 Z" fill="{glass}" stroke="{line}" stroke-width="2"/>'
    s += f'<path d="M504 156 L558 140 L558 320 L504 304 Z" fill="{glass}" stroke="{line}" stroke-width="2"/>'
    # side windows along the doors
    for y1, y2 in ((148, 136), (312, 324)):
        s += f'<path d="M336 {y1} L500 {y1} L500 {y2} L336 {y2} Z" fill="{glass}" opacity="0.7"/>'
    # grille
    s += f'<rect x="714" y="176" width="14" height="108" rx="4" fill="{BLUE_2}"/>'
    s += "".join(f'<line x1="716" y1="{y}" x2="726" y2="{y}" stroke="{SLATE}" stroke-width="2"/>'
                 for y in range(186, 284, 12))
    # door seams, the centre pillars and the handles, on both sides
    for top, bottom in ((108, 150), (310, 352)):
        for x in (330, 560):
            s += f'<line x1="{x}" y1="{top}" x2="{x}" y2="{bottom}" stroke="{line}" stroke-width="2"/>'
        s += f'<rect x="436" y="{top}" width="10" height="{bottom - top}" fill="{BLUE}"/>'
        hy = top + 6 if top == 108 else bottom - 12
        for x in (400, 520):
            s += f'<rect x="{x}" y="{hy}" width="22" height="6" rx="3" fill="{BLUE}"/>'
    # sills, under the doors
    for y in (104, 350):
        s += f'<rect x="330" y="{y}" width="230" height="6" rx="3" fill="{BLUE_2}"/>'
    # lights
    for y in (146, 294):
        s += f'<rect x="722" y="{y}" width="14" height="20" rx="5" fill="{AMBER}"/>'
        s += f'<rect x="122" y="{y}" width="14" height="20" rx="5" fill="{CORAL}"/>'
    return s


def fabricante_body():
    return (monogram(2, 2, 44) + text(56, 25, "Velmor Software", 17, BLUE)
            + text(57, 41, "software de gestión", 10.5, "#5f7389", weight="normal"))


def draw_samples(r):
    # a neutral workshop logo: 192 x 95 mm in proportion
    s = (f'<circle cx="190" cy="190" r="150" fill="{BLUE}"/>'
         f'<circle cx="190" cy="190" r="128" fill="none" stroke="{WHITE}" stroke-width="5"/>'
         + place(P.p_repuestos, Ctx(fg=AMBER, cut=BLUE, acc=AMBER), 190, 190, 220)
         + place(lambda c: P.wrench(c), Ctx(fg=WHITE, cut=BLUE), 190, 190, 190)
         + text(380, 186, "TALLER", 84, BLUE, spacing=2)
         + f'<rect x="382" y="222" width="356" height="8" rx="4" fill="{TEAL}"/>'
         + text(382, 270, "MECÁNICA · ELECTRICIDAD", 27, INK, weight="normal")
         + text(382, 306, "CHAPA Y PINTURA", 27, INK, weight="normal"))
    r.png("muestras/LOGOTIPO.png", svg(768, 380, s, WHITE), 768, 380,
          "logotipo de muestra de un taller (pruebas y demostraciones; copiar a Logo/)")

    # a sample vehicle photo, 108 x 84 mm in proportion
    s = (f'<rect width="432" height="236" fill="#cfe3ec"/>'
         f'<circle cx="356" cy="64" r="30" fill="{AMBER}"/>'
         f'<rect y="236" width="432" height="100" fill="#b9c4cf"/>'
         f'<rect y="236" width="432" height="8" fill="#9aa8b6"/>'
         + "".join(f'<rect x="{20 + i * 90}" y="292" width="50" height="8" rx="4" fill="{WHITE}"/>' for i in range(5))
         + place(P.p_vehiculo, Ctx(fg=TEAL, cut="#23323f", acc=AMBER), 216, 196, 330))
    r.png("muestras/vehiculo.png", svg(432, 336, s), 432, 336,
          "foto de muestra de un vehículo (pruebas del marco de fotos)")

    # a sample portrait
    s = (f'<rect width="336" height="432" fill="#d9e4ee"/>'
         + place(P.p_cliente, Ctx(fg=BLUE_2, cut="#d9e4ee", acc=AMBER), 168, 322, 420))
    r.png("muestras/persona.png", svg(336, 432, s), 336, 432,
          "foto de muestra de una persona (cliente, perito, personal)")


# ---------------------------------------------------------------- index

HEADER = """Velmor - fotos e iconos
=======================
Dibujos propios del programa (estilo plano, una sola paleta). Se generan con
scripts/pictures/make.sh; no se editan a mano.

Paleta:  azul oscuro #1f3a5f   azul claro #2c5282   verde azulado #2a9d8f
         ámbar #e9c46a   coral #e76f51   pizarra #9fb3c8
         gris claro #eef1f4 (fondos)   gris #dde3ea (marcos)   tinta #16293f (texto)
Colores de los botones: verde azulado = crear/aceptar/guardar, coral = borrar/cancelar/salir,
azul oscuro = el resto. Franja de color de los botones de página: FICHAS verde azulado,
VENTAS ámbar, COMPRAS coral, MAESTROS pizarra.

Carpetas:
  iconos/NOMBRE.png        48x48, botones de las pantallas (tooltip = nombre del botón)
  iconos/16/ 24/ 32/ 96/   el mismo icono en 16 (menús), 24 (ayuda), 32 y 96 píxeles
  iconos/256/velmor.png    icono del programa en grande
  paginas/NOMBRE.png       96x96, botones de las páginas de la ventana principal y selectores
  accesos/NOMBRE.png       160x104, dibujos de las zonas de acceso directo (ya están en principal.png)
  fondos/                  fondos de pantallas, marco de foto vacío, tira del fabricante
  muestras/                logotipo y fotos de muestra para pruebas y demostraciones

El botón deshabilitado lo dibuja Qt en gris a partir del mismo PNG (QIcon::Disabled).
En el código: picturePath("iconos/nuevo.png"), picturePath("paginas/clientes.png"), ...
Los textos de los botones (leyendas, títulos) no están en los dibujos: los pone la pantalla.
Excepción: fondos/salir.png ya lleva la pregunta "¿Desea salir del programa?".

Archivo | tamaño | para qué
"""


def write_index(r):
    lines = [HEADER]
    for rel, size, what in sorted(r.index, key=lambda t: (t[0].count("/"), t[0])):
        lines.append(f"{rel} | {size} | {what}\n")
    lines.append("fondos/principal_zonas.txt | texto | zonas de fondos/principal.png: nombre x y ancho alto\n")
    lines.append("INDICE.txt | texto | este índice\n")
    with open(os.path.join(r.out, "INDICE.txt"), "w", encoding="utf-8") as f:
        f.writelines(lines)

    with open(os.path.join(r.out, "fondos", "principal_zonas.txt"), "w", encoding="utf-8") as f:
        f.write(f"# Zonas de fondos/principal.png ({PRINCIPAL_W}x{PRINCIPAL_H}): nombre x y ancho alto\n")
        f.write(f"marco_paginas {' '.join(map(str, PANEL))}\n")
        f.write(f"botones_ventana {' '.join(map(str, BUTTONS))}\n")
        f.write(f"usuario_fecha 640 18 344 40\n")
        for name, x, y, w, h in principal_zones():
            f.write(f"{name} {x} {y} {w} {h}\n")


# ---------------------------------------------------------------- contact sheets

def contact_sheets(out, dest):
    os.makedirs(dest, exist_ok=True)
    montage = "/usr/bin/montage"
    groups = {
        "iconos48": sorted(os.path.join(out, "iconos", f) for f in os.listdir(os.path.join(out, "iconos"))
                           if f.endswith(".png")),
        "iconos16_32": sorted(os.path.join(out, "iconos", d, f) for d in ("16", "32")
                              for f in os.listdir(os.path.join(out, "iconos", d))),
        "paginas": sorted(os.path.join(out, "paginas", f) for f in os.listdir(os.path.join(out, "paginas"))),
        "accesos": sorted(os.path.join(out, "accesos", f) for f in os.listdir(os.path.join(out, "accesos"))),
    }
    for name, files in groups.items():
        small = name == "iconos16_32"
        subprocess.run([montage, "-label", "%t", "-pointsize", "9" if small else "10",
                        "-background", GREY, "-geometry", "+6+6" if small else "+10+8",
                        "-tile", "16x" if small else "10x", *files,
                        os.path.join(dest, f"hoja_{name}.png")], check=True)
    for f in os.listdir(os.path.join(out, "fondos")) + ["../muestras/" + m for m in os.listdir(os.path.join(out, "muestras"))]:
        if f.endswith(".png"):
            shutil.copy(os.path.join(out, "fondos", f), os.path.join(dest, "ver_" + os.path.basename(f)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(REPO, "fotos e iconos"))
    ap.add_argument("--sheet")
    a = ap.parse_args()
    for sub in ("iconos", "paginas", "accesos", "fondos", "muestras"):
        shutil.rmtree(os.path.join(a.out, sub), ignore_errors=True)
    r = Renderer(a.out)
    try:
        draw_icons(r)
        draw_pages(r)
        draw_accesos(r)
        draw_backgrounds(r)
        draw_samples(r)
        write_index(r)
    finally:
        r.close()
    print(f"{len(r.index)} pictures in {a.out}")
    if a.sheet:
        contact_sheets(a.out, a.sheet)
        print(f"contact sheets in {a.sheet}")


if __name__ == "__main__":
    main()
