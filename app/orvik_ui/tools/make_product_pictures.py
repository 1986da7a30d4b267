#!/usr/bin/env python3
"""Draws the built-in product pictures: one 96 x 96 SVG per catalogue entry.

Every picture is one of a few shared shapes (bag, bottle, can, box, ...) in its own
colours, so the set stays simple and consistent. Run from the package folder:
    python3 tools/make_product_pictures.py
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PKG = os.path.dirname(HERE)
OUT = os.path.join(PKG, "assets", "product_pictures")


def shade(hex_colour, f):
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


def ground(rx=28):
    return f'<ellipse cx="48" cy="86" rx="{rx}" ry="3.5" fill="#0F2B47" fill-opacity="0.12"/>'


def bag(c, a):
    return (ground() + f'<path d="M30 28c-6 10-10 30-8 50 1 6 5 9 11 9h30c6 0 10-3 11-9 2-20-2-40-8-50z" fill="{c}"/>'
            f'<path d="M60 28c6 10 10 30 8 50-1 6-3 9-7 9h2c6 0 10-3 11-9 2-20-2-40-8-50z" fill="{shade(c, .8)}"/>'
            f'<path d="M32 28h32l-4-9H36z" fill="{shade(c, .88)}"/><path d="M34 19h28v4H34z" fill="{a}"/>'
            f'<rect x="30" y="46" width="36" height="20" rx="4" fill="{a}"/>'
            f'<rect x="36" y="53" width="24" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.7"/>')


def bottle(c, a):
    return (ground(20) + f'<rect x="42" y="10" width="12" height="8" rx="2" fill="{a}"/>'
            f'<path d="M43 18h10v8c8 4 11 10 11 18v36c0 4-3 7-7 7H39c-4 0-7-3-7-7V44c0-8 3-14 11-18z" fill="{c}"/>'
            f'<path d="M56 30c5 4 8 8 8 14v36c0 4-3 7-7 7h-4c4 0 6-3 6-7V44c0-6-1-10-3-14z" fill="{shade(c, .8)}"/>'
            f'<rect x="32" y="50" width="32" height="18" fill="{a}"/>'
            f'<rect x="38" y="56" width="20" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.75"/>'
            f'<rect x="37" y="32" width="4" height="14" rx="2" fill="#FFFFFF" fill-opacity="0.35"/>')


def can(c, a):
    return (ground(20) + f'<path d="M30 22h36v58c0 4-8 7-18 7s-18-3-18-7z" fill="{c}"/>'
            f'<path d="M56 22h10v58c0 4-4 6-10 7z" fill="{shade(c, .8)}"/>'
            f'<ellipse cx="48" cy="22" rx="18" ry="6" fill="{shade(c, 1.35)}"/>'
            f'<ellipse cx="48" cy="22" rx="12" ry="3.5" fill="{shade(c, .9)}"/>'
            f'<rect x="30" y="42" width="36" height="20" fill="{a}"/>'
            f'<rect x="36" y="49" width="24" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.75"/>')


def box(c, a):
    return (ground(32) + f'<path d="M48 16l32 12-32 13-32-13z" fill="{shade(c, 1.3)}"/>'
            f'<path d="M16 28l32 13v44L16 72z" fill="{c}"/><path d="M48 41l32-13v44L48 85z" fill="{shade(c, .78)}"/>'
            f'<path d="M22 44l20 8v12l-20-8z" fill="{a}"/>')


def jar(c, a):
    return (ground(24) + f'<rect x="28" y="16" width="40" height="12" rx="3" fill="{a}"/>'
            f'<rect x="26" y="28" width="44" height="56" rx="9" fill="{c}"/>'
            f'<path d="M60 28h1c5 0 9 4 9 9v38c0 5-4 9-9 9h-1z" fill="{shade(c, .8)}"/>'
            f'<rect x="26" y="44" width="44" height="22" fill="{shade(a, 1.5)}"/>'
            f'<rect x="34" y="52" width="28" height="6" rx="3" fill="{a}"/>')


def tube(c, a):
    return (ground(18) + f'<path d="M30 14h36l-4 56H34z" fill="{c}"/><path d="M58 14h8l-4 56h-6z" fill="{shade(c, .8)}"/>'
            f'<rect x="30" y="10" width="36" height="6" rx="2" fill="{shade(c, .7)}"/>'
            f'<rect x="38" y="70" width="20" height="16" rx="3" fill="{a}"/>'
            f'<rect x="36" y="30" width="24" height="16" rx="3" fill="#FFFFFF" fill-opacity="0.7"/>')


def bar(c, a):
    return (ground(30) + f'<path d="M18 44l30-12 30 12-30 12z" fill="{shade(c, 1.3)}"/>'
            f'<path d="M18 44l30 12v18L18 62z" fill="{c}"/><path d="M48 56l30-12v18L48 74z" fill="{shade(c, .78)}"/>'
            f'<path d="M36 42l12-5 12 5-12 5z" fill="{a}"/>')


def packet(c, a):
    return (ground(26) + f'<path d="M24 18h48l-3 6 3 6v40l-3 6 3 6H24l3-6-3-6V30l3-6z" fill="{c}"/>'
            f'<path d="M62 24h10l-3 6v40l3 6H62z" fill="{shade(c, .82)}"/>'
            f'<circle cx="46" cy="50" r="13" fill="{a}"/><circle cx="46" cy="50" r="6" fill="#FFFFFF" fill-opacity="0.6"/>')


def bowl(c, a):
    return (ground(30) + f'<path d="M22 44c0-12 12-20 26-20s26 8 26 20z" fill="{a}"/>'
            f'<circle cx="36" cy="36" r="4" fill="{shade(a, .8)}"/><circle cx="56" cy="34" r="3" fill="{shade(a, .8)}"/>'
            f'<path d="M14 44h68c0 18-15 32-34 32S14 62 14 44z" fill="{c}"/>'
            f'<path d="M62 44h20c0 18-15 32-34 32 14-4 14-18 14-32z" fill="{shade(c, .82)}"/>'
            f'<rect x="36" y="76" width="24" height="6" rx="3" fill="{shade(c, .7)}"/>')


def plate(c, a):
    return (ground(36) + f'<ellipse cx="48" cy="60" rx="38" ry="16" fill="#FFFFFF"/>'
            f'<ellipse cx="48" cy="58" rx="28" ry="10" fill="{shade(a, 1.5)}"/>'
            f'<path d="M28 56c4-12 14-18 24-16 8 2 14 8 16 16-10 5-30 5-40 0z" fill="{c}"/>'
            f'<path d="M52 40c8 2 14 8 16 16-4 2-8 3-12 3 2-8 0-14-4-19z" fill="{shade(c, .8)}"/>'
            f'<circle cx="40" cy="50" r="3" fill="{a}"/><circle cx="50" cy="47" r="2.5" fill="{a}"/>')


def cup(c, a):
    return (ground(26) + f'<ellipse cx="46" cy="80" rx="28" ry="6" fill="{shade(c, 1.4)}"/>'
            f'<path d="M24 36h44v26c0 12-10 18-22 18S24 74 24 62z" fill="{c}"/>'
            f'<path d="M58 36h10v26c0 12-10 18-22 18 8-3 12-8 12-18z" fill="{shade(c, .8)}"/>'
            f'<path d="M68 42h4c6 0 8 4 8 8s-3 9-9 9h-3v-5h3c3 0 4-2 4-4s-1-3-3-3h-4z" fill="{shade(c, .75)}"/>'
            f'<ellipse cx="46" cy="36" rx="22" ry="5" fill="{a}"/>'
            f'<path d="M40 26c-3-4 3-6 0-12M50 26c-3-4 3-6 0-12" stroke="{shade(c, .7)}" stroke-width="2.5" fill="none" stroke-linecap="round"/>')


def fruit(c, a):
    return (ground(26) + f'<circle cx="48" cy="54" r="28" fill="{c}"/>'
            f'<path d="M62 30a28 28 0 0 1-14 52c14-6 20-30 14-52z" fill="{shade(c, .82)}"/>'
            f'<path d="M48 26c0-6 2-10 6-12" stroke="#5B4636" stroke-width="3" fill="none" stroke-linecap="round"/>'
            f'<path d="M52 20c6-6 16-6 20-2-6 6-14 6-20 2z" fill="{a}"/>'
            f'<ellipse cx="38" cy="44" rx="6" ry="4" fill="#FFFFFF" fill-opacity="0.35"/>')


def bunch(c, a):
    return (ground(30) + ''.join(
        f'<path d="M{20 + 8 * i} {30 + 2 * i}c-4 20 4 38 26 44 4 1 6-2 3-4-16-8-20-22-18-38z" fill="{shade(c, 1 - 0.07 * i)}"/>'
        for i in range(4)) + f'<rect x="44" y="22" width="8" height="12" rx="2" fill="{a}"/>')


def phone(c, a):
    return (ground(22) + f'<rect x="28" y="10" width="40" height="74" rx="8" fill="{c}"/>'
            f'<rect x="32" y="18" width="32" height="52" rx="3" fill="{a}"/>'
            f'<rect x="42" y="75" width="12" height="4" rx="2" fill="{shade(c, 1.5)}"/>'
            f'<rect x="36" y="24" width="24" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.6"/>')


def keypad(c, a):
    return (ground(20) + f'<rect x="30" y="12" width="36" height="72" rx="8" fill="{c}"/>'
            f'<rect x="35" y="18" width="26" height="20" rx="2" fill="{a}"/>' + ''.join(
                f'<rect x="{36 + 9 * (k % 3)}" y="{44 + 9 * (k // 3)}" width="6" height="5" rx="1.5" fill="{shade(c, 1.6)}"/>'
                for k in range(12)))


def book(c, a):
    return (ground(28) + f'<path d="M22 16h46c3 0 6 3 6 6v58c0 3-3 6-6 6H22z" fill="{c}"/>'
            f'<rect x="22" y="16" width="8" height="70" fill="{shade(c, .75)}"/>'
            f'<rect x="38" y="30" width="28" height="14" rx="2" fill="#FFFFFF" fill-opacity="0.85"/>'
            f'<rect x="42" y="35" width="20" height="3" rx="1.5" fill="{a}"/>')


def sheet(c, a):
    return (ground(30) + f'<path d="M20 30l40-14 18 46-40 14z" fill="{shade(c, .85)}"/>'
            f'<path d="M18 34l40-10 12 50-40 10z" fill="{c}"/>' + ''.join(
                f'<path d="M{27 + 1 * k} {44 + 8 * k}l28-7" stroke="{a}" stroke-width="2.5" stroke-linecap="round"/>'
                for k in range(4)))


def stick(c, a):
    return (ground(26) + f'<path d="M24 76L66 20l8 6-42 56z" fill="{c}"/>'
            f'<path d="M66 20l8 6 4-10-6-2z" fill="{a}"/><path d="M24 76l8 6-10 4z" fill="{shade(c, .6)}"/>'
            f'<path d="M28 70l40-52 3 2-40 52z" fill="#FFFFFF" fill-opacity="0.3"/>')


def tool(c, a):
    return (ground(28) + f'<rect x="44" y="30" width="9" height="54" rx="4" fill="{a}" transform="rotate(-30 48 56)"/>'
            f'<path d="M26 22l28-10 8 14-28 10z" fill="{c}"/><path d="M54 12l8 14 6-3-8-13z" fill="{shade(c, .75)}"/>')


def garment(c, a):
    return (ground(30) + f'<path d="M36 14l-20 10-8 18 12 5 4-8v45h48V39l4 8 12-5-8-18-20-10c-2 6-6 9-12 9s-10-3-12-9z" fill="{c}"/>'
            f'<path d="M60 14l20 10 8 18-12 5-4-8v45H64z" fill="{shade(c, .82)}"/>'
            f'<path d="M40 14c2 5 4 7 8 7s6-2 8-7" stroke="{a}" stroke-width="3" fill="none"/>')


def shoe(c, a):
    return (ground(34) + f'<path d="M12 70c0-8 4-14 10-16l14-16c4-4 10-2 12 2 6 10 16 14 30 16 6 1 8 6 8 10v4H12z" fill="{c}"/>'
            f'<rect x="12" y="74" width="74" height="8" rx="3" fill="{a}"/>'
            f'<path d="M40 46l6 8M46 42l6 8" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>')


def card(c, a):
    return (ground(32) + f'<rect x="14" y="26" width="68" height="46" rx="7" fill="{c}"/>'
            f'<rect x="14" y="36" width="68" height="8" fill="{shade(c, .75)}"/>'
            f'<rect x="22" y="52" width="20" height="12" rx="2" fill="{a}"/>'
            f'<rect x="48" y="54" width="26" height="4" rx="2" fill="#FFFFFF" fill-opacity="0.8"/>')


def drum(c, a):
    return (ground(24) + f'<path d="M26 18h44v62c0 4-10 7-22 7s-22-3-22-7z" fill="{c}"/>'
            f'<path d="M58 18h12v62c0 4-5 6-12 7z" fill="{shade(c, .8)}"/>'
            f'<ellipse cx="48" cy="18" rx="22" ry="6" fill="{shade(c, 1.3)}"/>'
            f'<rect x="26" y="38" width="44" height="4" fill="{a}"/><rect x="26" y="60" width="44" height="4" fill="{a}"/>')


def crate(c, a):
    cells = ''.join(f'<circle cx="{30 + 12 * (k % 4)}" cy="{30 + 8 * (k // 4)}" r="4.5" fill="{a}"/>' for k in range(8))
    return (ground(34) + cells + f'<rect x="16" y="36" width="64" height="44" rx="4" fill="{c}"/>'
            f'<rect x="16" y="36" width="64" height="8" fill="{shade(c, 1.25)}"/>'
            f'<rect x="38" y="56" width="20" height="8" rx="4" fill="{shade(c, .7)}"/>')


def ring(c, a):
    return (ground(30) + f'<circle cx="48" cy="50" r="32" fill="{c}"/><circle cx="48" cy="50" r="15" fill="{a}"/>'
            f'<circle cx="48" cy="50" r="9" fill="{shade(c, .7)}"/>' + ''.join(
                f'<rect x="46" y="18" width="4" height="8" rx="2" fill="{shade(c, 1.4)}" transform="rotate({k * 30} 48 50)"/>'
                for k in range(12)))


def bulb(c, a):
    return (ground(18) + f'<circle cx="48" cy="38" r="24" fill="{c}"/>'
            f'<path d="M36 56h24l-3 12H39z" fill="{c}"/><rect x="38" y="66" width="20" height="16" rx="3" fill="{a}"/>'
            f'<path d="M40 72h16M40 77h16" stroke="{shade(a, .7)}" stroke-width="2"/>'
            f'<ellipse cx="40" cy="30" rx="6" ry="8" fill="#FFFFFF" fill-opacity="0.45"/>')


def skewer(c, a):
    pieces = ''.join(f'<rect x="{22 + 14 * k}" y="{58 - 10 * k}" width="13" height="13" rx="3" fill="{c if k % 2 == 0 else a}" transform="rotate(-35 {28 + 14 * k} {64 - 10 * k})"/>' for k in range(4))
    return ground(30) + f'<path d="M16 80L82 22" stroke="#8A6A4A" stroke-width="3" stroke-linecap="round"/>' + pieces


def flat(c, a):
    return (ground(34) + f'<ellipse cx="48" cy="58" rx="36" ry="18" fill="{shade(c, .8)}"/>'
            f'<ellipse cx="48" cy="54" rx="36" ry="18" fill="{c}"/>'
            f'<ellipse cx="40" cy="50" rx="6" ry="3" fill="{a}"/><ellipse cx="58" cy="56" rx="5" ry="2.5" fill="{a}"/>'
            f'<ellipse cx="52" cy="46" rx="4" ry="2" fill="{a}"/>')


def service(c, a):
    return (ground(28) + f'<circle cx="48" cy="48" r="34" fill="{c}"/>'
            f'<circle cx="48" cy="48" r="24" fill="{shade(c, 1.35)}"/>'
            f'<path d="M36 48l8 8 16-18" stroke="{a}" stroke-width="6" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')


SHAPES = {f.__name__: f for f in (bag, bottle, can, box, jar, tube, bar, packet, bowl, plate, cup, fruit, bunch, phone,
                                   keypad, book, sheet, stick, tool, garment, shoe, card, drum, crate, ring, bulb,
                                   skewer, flat, service)}

# Picture id -> shape and its two colours (body, accent).
ART = {
    "groceries.rice-bag": ("bag", "#F3EFE4", "#2E8B57"), "groceries.sugar": ("packet", "#FFFFFF", "#2F6FB5"),
    "groceries.maize-flour": ("bag", "#F6E7B8", "#D9822B"), "groceries.wheat-flour": ("bag", "#FBF4E2", "#B5651D"),
    "groceries.beans": ("packet", "#E9D6C3", "#8E2C2C"), "groceries.cooking-oil": ("bottle", "#F2C14E", "#2E8B57"),
    "groceries.salt": ("packet", "#FFFFFF", "#3A7BD5"), "groceries.tea-leaves": ("box", "#2E7D4F", "#F2C14E"),
    "groceries.coffee": ("jar", "#6B4226", "#E0B070"), "groceries.spices": ("jar", "#C8553D", "#F2C14E"),
    "groceries.pasta": ("packet", "#F5D76E", "#C0392B"), "groceries.eggs": ("crate", "#C9B28F", "#FFF5E1"),
    "groceries.bread": ("packet", "#D9A066", "#F5E6C8"), "groceries.milk": ("box", "#FFFFFF", "#2F80ED"),
    "groceries.butter": ("bar", "#F9E79F", "#1F6FB2"), "groceries.canned-food": ("can", "#A8B2BA", "#C0392B"),
    "groceries.tomato-paste": ("can", "#D64541", "#2E8B57"), "groceries.biscuits": ("packet", "#E67E22", "#6B4226"),
    "drinks.soda-bottle": ("bottle", "#8E1F1F", "#E74C3C"), "drinks.soda-can": ("can", "#E74C3C", "#FFFFFF"),
    "drinks.water-bottle": ("bottle", "#AED6F1", "#2E86C1"), "drinks.water-large": ("drum", "#AED6F1", "#2E86C1"),
    "drinks.juice-bottle": ("bottle", "#F39C12", "#27AE60"), "drinks.juice-box": ("box", "#F5B041", "#27AE60"),
    "drinks.beer": ("bottle", "#7E5109", "#F4D03F"), "drinks.energy-drink": ("can", "#1C2833", "#F1C40F"),
    "drinks.spirits": ("bottle", "#5B2C6F", "#D4AC0D"), "drinks.soda-crate": ("crate", "#C0392B", "#7B241C"),
    "household.bar-soap": ("bar", "#76D7C4", "#117A65"), "household.washing-powder": ("box", "#3498DB", "#F4D03F"),
    "household.toilet-paper": ("drum", "#FDFEFE", "#D5DBDB"), "household.candles": ("stick", "#FDFEFE", "#F39C12"),
    "household.matches": ("box", "#C0392B", "#F4D03F"), "household.batteries": ("can", "#212F3D", "#F39C12"),
    "household.charcoal": ("bag", "#5D6D7E", "#212F3D"), "household.kerosene": ("drum", "#2874A6", "#F4D03F"),
    "household.gas-cylinder": ("drum", "#1F618D", "#D5DBDB"), "household.bucket": ("bowl", "#3498DB", "#AED6F1"),
    "household.basin": ("bowl", "#E74C3C", "#F5B7B1"), "household.broom": ("stick", "#D4AC0D", "#6E2C00"),
    "household.mosquito-coil": ("ring", "#27AE60", "#1E8449"),
    "personal.toothpaste": ("tube", "#FFFFFF", "#2E86C1"), "personal.lotion": ("bottle", "#FADBD8", "#C0392B"),
    "personal.petroleum-jelly": ("jar", "#F9E79F", "#1F618D"), "personal.sanitary-pads": ("packet", "#F5B7B1", "#8E44AD"),
    "personal.razor": ("tool", "#85929E", "#2E86C1"), "personal.hair-oil": ("bottle", "#D4AC0D", "#6E2C00"),
    "personal.comb": ("card", "#212F3D", "#85929E"), "personal.diapers": ("packet", "#AED6F1", "#F4D03F"),
    "pharmacy.tablets": ("card", "#D5DBDB", "#E74C3C"), "pharmacy.cough-syrup": ("bottle", "#A04000", "#F5CBA7"),
    "pharmacy.plasters": ("box", "#F5CBA7", "#C0392B"), "pharmacy.ors": ("packet", "#FFFFFF", "#E67E22"),
    "pharmacy.thermometer": ("stick", "#FDFEFE", "#C0392B"), "pharmacy.vitamins": ("jar", "#F39C12", "#FFFFFF"),
    "pharmacy.face-mask": ("card", "#AED6F1", "#FFFFFF"), "pharmacy.gloves": ("box", "#5DADE2", "#FFFFFF"),
    "cosmetics.lipstick": ("tube", "#C0392B", "#D4AC0D"), "cosmetics.nail-polish": ("jar", "#E91E63", "#212F3D"),
    "cosmetics.perfume": ("bottle", "#F5B7B1", "#D4AC0D"), "cosmetics.wig": ("bowl", "#212F3D", "#6E2C00"),
    "cosmetics.hair-cream": ("jar", "#FDFEFE", "#8E44AD"), "cosmetics.face-powder": ("ring", "#F5CBA7", "#E59866"),
    "cosmetics.eyeliner": ("stick", "#212F3D", "#85929E"), "cosmetics.henna": ("tube", "#6E2C00", "#27AE60"),
    "hardware.nails": ("box", "#85929E", "#F4D03F"), "hardware.padlock": ("card", "#D4AC0D", "#5D6D7E"),
    "hardware.bulb": ("bulb", "#F9E79F", "#85929E"), "hardware.paint": ("can", "#3498DB", "#FDFEFE"),
    "hardware.cement": ("bag", "#AAB7B8", "#C0392B"), "hardware.pipe": ("stick", "#D5DBDB", "#85929E"),
    "hardware.hammer": ("tool", "#5D6D7E", "#A04000"), "hardware.spanner": ("tool", "#AAB7B8", "#C0392B"),
    "hardware.iron-sheet": ("sheet", "#AAB7B8", "#D5DBDB"), "hardware.cable": ("ring", "#E74C3C", "#212F3D"),
    "hardware.tap": ("tool", "#D5DBDB", "#2E86C1"),
    "spares.tyre": ("ring", "#2C3E50", "#85929E"), "spares.engine-oil": ("bottle", "#F4D03F", "#212F3D"),
    "spares.car-battery": ("box", "#212F3D", "#E74C3C"), "spares.spark-plug": ("stick", "#D5DBDB", "#A04000"),
    "spares.brake-pads": ("bar", "#5D6D7E", "#E67E22"), "spares.chain": ("ring", "#85929E", "#5D6D7E"),
    "spares.oil-filter": ("can", "#1F618D", "#F4D03F"), "spares.inner-tube": ("ring", "#212F3D", "#EBD9BE"),
    "stationery.exercise-book": ("book", "#2E86C1", "#212F3D"), "stationery.pen": ("stick", "#2E86C1", "#212F3D"),
    "stationery.pencil": ("stick", "#F4D03F", "#F5B7B1"), "stationery.paper": ("sheet", "#FDFEFE", "#AED6F1"),
    "stationery.envelope": ("card", "#F5CBA7", "#A04000"), "stationery.calculator": ("keypad", "#34495E", "#A9DFBF"),
    "stationery.school-bag": ("bag", "#C0392B", "#212F3D"),
    "phones.smartphone": ("phone", "#212F3D", "#5DADE2"), "phones.button-phone": ("keypad", "#5D6D7E", "#A9DFBF"),
    "phones.charger": ("box", "#FDFEFE", "#85929E"), "phones.earphones": ("ring", "#FDFEFE", "#D5DBDB"),
    "phones.airtime": ("card", "#27AE60", "#F4D03F"), "phones.sim-card": ("card", "#F4D03F", "#D4AC0D"),
    "phones.power-bank": ("phone", "#5D6D7E", "#58D68D"),
    "clothing.t-shirt": ("garment", "#2E86C1", "#1B4F72"), "clothing.shirt": ("garment", "#FDFEFE", "#5D6D7E"),
    "clothing.trousers": ("garment", "#1F3A5F", "#85929E"), "clothing.dress": ("garment", "#C0392B", "#F5B7B1"),
    "clothing.kanga": ("sheet", "#E67E22", "#27AE60"), "clothing.shoes": ("shoe", "#6E2C00", "#F5CBA7"),
    "clothing.sandals": ("shoe", "#2E86C1", "#212F3D"), "clothing.cap": ("bowl", "#C0392B", "#FDFEFE"),
    "restaurant.chai": ("cup", "#FDFEFE", "#C68E5A"), "restaurant.coffee": ("cup", "#FDFEFE", "#4E2A14"),
    "restaurant.chapati": ("flat", "#E5B56B", "#B7793A"), "restaurant.mandazi": ("plate", "#D99A4E", "#F5E6C8"),
    "restaurant.pilau": ("bowl", "#FDFEFE", "#B9770E"), "restaurant.ugali": ("plate", "#FBF4E2", "#27AE60"),
    "restaurant.wali": ("bowl", "#FDFEFE", "#FBF4E2"), "restaurant.maharage": ("bowl", "#FDFEFE", "#8E2C2C"),
    "restaurant.samaki": ("plate", "#C0A060", "#27AE60"), "restaurant.nyama-choma": ("plate", "#8B4513", "#E74C3C"),
    "restaurant.kuku": ("plate", "#D4A056", "#27AE60"), "restaurant.chipsi-mayai": ("plate", "#F4D03F", "#E67E22"),
    "restaurant.chipsi": ("packet", "#E74C3C", "#F4D03F"), "restaurant.mishkaki": ("skewer", "#8B4513", "#E74C3C"),
    "restaurant.kachumbari": ("bowl", "#FDFEFE", "#E74C3C"), "restaurant.sambusa": ("plate", "#D99A4E", "#27AE60"),
    "restaurant.supu": ("bowl", "#FDFEFE", "#C68E5A"), "restaurant.fresh-juice": ("cup", "#F39C12", "#27AE60"),
    "restaurant.soda": ("bottle", "#C0392B", "#FDFEFE"),
    "snacks.vitumbua": ("plate", "#E5B56B", "#F5E6C8"), "snacks.kababu": ("plate", "#8B4513", "#27AE60"),
    "snacks.crisps": ("packet", "#F4D03F", "#C0392B"), "snacks.peanuts": ("packet", "#C68E5A", "#6E2C00"),
    "snacks.popcorn": ("bowl", "#C0392B", "#FBF4E2"), "snacks.sweets": ("jar", "#F5B7B1", "#E91E63"),
    "snacks.roasted-maize": ("stick", "#F4D03F", "#27AE60"), "snacks.ice-lolly": ("stick", "#EC7063", "#F5CBA7"),
    "produce.bananas": ("bunch", "#F4D03F", "#6E8B3D"), "produce.tomatoes": ("fruit", "#E74C3C", "#27AE60"),
    "produce.onions": ("fruit", "#A9507A", "#6E8B3D"), "produce.mangoes": ("fruit", "#F5B041", "#27AE60"),
    "produce.oranges": ("fruit", "#F39C12", "#27AE60"), "produce.potatoes": ("fruit", "#C8A165", "#8B6B3D"),
    "produce.cabbage": ("fruit", "#82C26E", "#4E8A3A"), "produce.pineapple": ("fruit", "#E5B23A", "#2E8B57"),
    "produce.watermelon": ("fruit", "#2E8B57", "#E74C3C"), "produce.avocado": ("fruit", "#4E7D2E", "#6E8B3D"),
    "services.repair": ("tool", "#5D6D7E", "#F39C12"), "services.delivery": ("box", "#C68E5A", "#F4D03F"),
    "services.haircut": ("tool", "#85929E", "#212F3D"), "services.printing": ("sheet", "#FDFEFE", "#2E86C1"),
    "services.tailoring": ("sheet", "#8E44AD", "#F4D03F"), "services.mobile-money": ("service", "#27AE60", "#FDFEFE"),
    "wholesale.cartons": ("box", "#C68E5A", "#8B5A2B"), "wholesale.sack": ("bag", "#D5C29F", "#8B5A2B"),
    "wholesale.crate": ("crate", "#2E86C1", "#1B4F72"), "wholesale.bale": ("box", "#85929E", "#F4D03F"),
    "wholesale.jerrycan": ("drum", "#F4D03F", "#B7950B"), "wholesale.drum": ("drum", "#2E86C1", "#1B4F72"),
}


def catalogue_ids():
    text = open(os.path.join(PKG, "src", "pictures", "catalogue_data.cpp"), encoding="utf-8").read()
    return [f"{g}.{s}" for g, s in re.findall(r'\{"(\w+)", "([a-z0-9-]+)", "', text)]


def main():
    os.makedirs(OUT, exist_ok=True)
    ids = [i for i in catalogue_ids() if not i.startswith("general.")]
    missing = [i for i in ids if i not in ART]
    if missing:
        raise SystemExit("no art for: " + ", ".join(missing))
    for pid in ids:
        shape, body, accent = ART[pid]
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96" width="96" height="96">'
               + SHAPES[shape](body, accent) + "</svg>\n")
        with open(os.path.join(OUT, pid + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    print(f"wrote {len(ids)} pictures")


if __name__ == "__main__":
    main()
