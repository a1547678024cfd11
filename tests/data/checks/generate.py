#!/usr/bin/env python3
"""Writes the EULUMDAT fixtures of the data checks: two clean files and, for each rule, a file
with the one fault the rule looks for. Run from this folder: python3 generate.py"""
import math


def eulumdat(name, *, ityp=1, isym=1, mc=24, dc=15.0, dg=5.0, c_list=None, gammas=None,
             planes=None, dff=100.0, lor=100.0, dims=(600, 600, 80, 580, 580, 0, 0, 0, 0),
             lamps=(("1", "LED 3000", "3000", "25"),)):
    gammas = gammas if gammas is not None else [5.0 * j for j in range(19)]
    c_list = c_list if c_list is not None else [dc * k for k in range(mc)]
    lines = ["Brisel test fixture", ityp, isym, mc, dc, len(gammas), dg,
             "report", name, name, name + ".ldt", "fixture"]
    lines += list(dims)
    lines += [dff, lor, 1, 0, len(lamps)]
    for count, kind, flux, watts in lamps:
        lines += [count, kind, flux, "3000", "80", watts]
    lines += [0.5] * 10
    lines += c_list + gammas
    for plane in planes:
        lines += [round(v, 3) for v in plane]
    with open(name + ".ldt", "w", newline="\r\n") as f:
        f.write("\n".join(str(v) for v in lines) + "\n")


def cosine(gammas, peak, up=0.0):
    """peak * cos(gamma) downwards, up * |cos(gamma)| upwards (lm per 1000 lm: pi * value)."""
    return [peak * math.cos(math.radians(g)) if g <= 90 else up * -math.cos(math.radians(g)) for g in gammas]


DOWN = [5.0 * j for j in range(19)]
FULL = [5.0 * j for j in range(37)]
LAMBERT = 1000 / math.pi  # 318.3 cd/klm at nadir gives 1000 lm per 1000 lm downwards


def asymmetric(nadir_c90=None):
    # Down: 200 cos(g) (1 + 0.2 sin^2(g) cos(C)); up: 50 |cos(g)|. Integral: 200 pi down, 50 pi up.
    planes = []
    for c in (0, 90, 180, 270):
        plane = []
        for g in FULL:
            s = math.sin(math.radians(g))
            if g <= 90:
                plane.append(200 * math.cos(math.radians(g)) * (1 + 0.2 * s * s * math.cos(math.radians(c))))
            else:
                plane.append(-50 * math.cos(math.radians(g)))
        planes.append(plane)
    if nadir_c90 is not None:
        planes[1][0] = nadir_c90
    return planes


ASYM = dict(ityp=3, isym=0, mc=4, dc=90.0, gammas=FULL, dff=80.0, lor=78.5,
            dims=(1200, 200, 60, 1150, 150, 0, 0, 0, 0), lamps=(("2", "T5 HE 28W", "5200", "62"),))

# Clean files: every rule stays silent.
eulumdat("clean_downlight", planes=[cosine(DOWN, LAMBERT)])
eulumdat("clean_asymmetric", planes=asymmetric(), **ASYM)

# One fault each.
eulumdat("no_light", planes=[[0.0] * 19])
eulumdat("lor", lor=0.3, planes=[cosine(DOWN, LAMBERT)])
eulumdat("downward", planes=asymmetric(), **{**ASYM, "dff": 50.0})
eulumdat("lamp_flux", lor=150.0, planes=[cosine(DOWN, 1.5 * LAMBERT)])
eulumdat("lamp_flux_zero", planes=[cosine(DOWN, LAMBERT)], lamps=(("1", "LED", "0", "25"),))
# 5 pi up of 200 pi + 5 pi: 2.4 % upwards; 0.5 pi: 0.25 %.
eulumdat("uplight", gammas=FULL, lor=64.4, planes=[cosine(FULL, 200, up=5)])
eulumdat("stray_light", gammas=FULL, lor=63.0, planes=[cosine(FULL, 200, up=0.5)])
# 0.008 pi of 200 pi: 0.004 %, less than two decimals of a per cent show.
eulumdat("stray_light_faint", gammas=FULL, lor=63.0, planes=[cosine(FULL, 200, up=0.008)])
eulumdat("gamma_range", dff=70.0, planes=[cosine(DOWN, LAMBERT)])
eulumdat("nadir", planes=asymmetric(nadir_c90=250.0), **ASYM)
eulumdat("symmetry", planes=asymmetric(), **{**ASYM, "ityp": 1})
eulumdat("negative", planes=[cosine(DOWN, LAMBERT)[:-1] + [-0.5]])
# Mc 20 planes of Dc 15 are 300 degrees; the list runs in steps of 10; Dg says 2.5, the list 5.
eulumdat("grid_header", mc=20, dg=2.5, c_list=[10.0 * k for k in range(20)], planes=[cosine(DOWN, LAMBERT)])
eulumdat("duplicate_angle", dg=0.0, gammas=DOWN[:3] + [10.0] + DOWN[3:],
         planes=[cosine(DOWN[:3] + [10.0] + DOWN[3:], LAMBERT)])
eulumdat("plane_360", **{**ASYM, "mc": 5, "dc": 0.0}, c_list=[0.0, 90.0, 180.0, 270.0, 360.0],
         planes=asymmetric() + [asymmetric()[0]])
eulumdat("luminous_area", dims=(600, 600, 80, 700, 700, 0, 0, 0, 0), planes=[cosine(DOWN, LAMBERT)])
eulumdat("no_luminous_area", dims=(600, 600, 80, 0, 0, 0, 0, 0, 0), planes=[cosine(DOWN, LAMBERT)])
eulumdat("efficacy", lamps=(("1", "T8 58W", "5200", "25"),), planes=[cosine(DOWN, LAMBERT)])
eulumdat("efficacy_limit", lamps=(("1", "LED", "30000", "10"),), planes=[cosine(DOWN, LAMBERT)])

# Clean files for the figures of products: wattages with decimals (2000 lm at 17.6 W: 113.6 lm/W;
# 579 lm at 5.7 W: 101.6 lm/W, just above the 100 of class A), a lamp set without a lamp type.
eulumdat("watts_17_6", lamps=(("1", "LED 2000", "2000", "17.6"),), planes=[cosine(DOWN, LAMBERT)])
eulumdat("watts_5_7", lamps=(("1", "LED 579", "579", "5.7"),), planes=[cosine(DOWN, LAMBERT)])
eulumdat("no_lamp_type", lamps=(("1", "", "5134", "60.22"),), planes=[cosine(DOWN, LAMBERT)])
# 1 lm: every UGR of the table lies far below 10, where the formula does not hold.
eulumdat("faint", lamps=(("1", "LED", "1", "0"),), planes=[cosine(DOWN, LAMBERT)])
