#!/usr/bin/env python3
"""Draws the growth chart of docs/performance.md from a bench_sim JSON report.

    build/release/bench/sim/bench_sim --benchmark_filter='Synthetic|BuildNextBoard/-' \
        --benchmark_out=growth.json --benchmark_out_format=json
    scripts/growth_chart.py growth.json docs/performance-growth.svg

Two panels: the median frame of a synthetic board in play, and the CPU its construction adds,
against the number of cars. The dashed line in each is what growing in proportion to the cars
would give from the smallest board: a curve under it grows less than linearly.
"""
import json
import sys

WIDTH, HEIGHT = 800, 345
PANEL_W, PANEL_H = 300, 210
LEFT, TOP = 70, 60
GAP = 80


def figures(report):
    frame, build = {}, {}
    for b in report["benchmarks"]:
        name = b["name"]
        if name.startswith("BM_FrameSyntheticBoard/"):
            cars = int(name.split("/")[1])
            frame[cars] = b["median_us"]
        elif name.startswith("BM_BuildNextBoard/-"):
            cars = int(name.split("/")[1][1:])
            build[cars] = b["work_median_ms"]
    return sorted(frame.items()), sorted(build.items())


def panel(x0, title, unit, points):
    out = []
    if not points:
        return out
    cars_max = max(c for c, _ in points)
    first_cars, first_value = points[0]
    linear = [(c, first_value * c / first_cars) for c, _ in points]
    top = max(max(v for _, v in points), max(v for _, v in linear)) * 1.1

    def px(c):
        return x0 + c / cars_max * PANEL_W

    def py(v):
        return TOP + PANEL_H - v / top * PANEL_H

    out.append(f'<text x="{x0 + PANEL_W / 2}" y="{TOP - 20}" text-anchor="middle" font-size="15" font-weight="bold">{title}</text>')
    out.append(f'<line x1="{x0}" y1="{TOP + PANEL_H}" x2="{x0 + PANEL_W}" y2="{TOP + PANEL_H}" stroke="#263238"/>')
    out.append(f'<line x1="{x0}" y1="{TOP}" x2="{x0}" y2="{TOP + PANEL_H}" stroke="#263238"/>')
    for i in range(5):
        v = top * i / 4
        out.append(f'<line x1="{x0 - 4}" y1="{py(v):.1f}" x2="{x0}" y2="{py(v):.1f}" stroke="#263238"/>')
        out.append(f'<text x="{x0 - 8}" y="{py(v) + 4:.1f}" text-anchor="end" font-size="11">{v:.1f}</text>')
    for c, _ in points:
        out.append(f'<text x="{px(c):.1f}" y="{TOP + PANEL_H + 16}" text-anchor="middle" font-size="11">{c}</text>')
    out.append(f'<text x="{x0 + PANEL_W / 2}" y="{TOP + PANEL_H + 34}" text-anchor="middle" font-size="12">cars</text>')
    out.append(f'<text x="{x0 - 50}" y="{TOP + PANEL_H / 2}" text-anchor="middle" font-size="12" '
               f'transform="rotate(-90 {x0 - 50} {TOP + PANEL_H / 2})">{unit}</text>')
    dashed = " ".join(f"{px(c):.1f},{py(v):.1f}" for c, v in linear)
    out.append(f'<polyline points="{dashed}" fill="none" stroke="#FB8C00" stroke-width="2" stroke-dasharray="6 4"/>')
    line = " ".join(f"{px(c):.1f},{py(v):.1f}" for c, v in points)
    out.append(f'<polyline points="{line}" fill="none" stroke="#1565C0" stroke-width="3"/>')
    for c, v in points:
        last = c == cars_max
        out.append(f'<circle cx="{px(c):.1f}" cy="{py(v):.1f}" r="4" fill="#1565C0"/>')
        out.append(f'<text x="{px(c) + (-6 if last else 6):.1f}" y="{py(v) - 8:.1f}" font-size="11" fill="#1565C0" '
                   f'text-anchor="{"end" if last else "start"}">{v:.2f}</text>')
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: growth_chart.py REPORT.json OUT.svg")
    with open(sys.argv[1]) as f:
        frame, build = figures(json.load(f))
    if not frame and not build:
        sys.exit(f"{sys.argv[1]}: no growth figures (BM_FrameSyntheticBoard, BM_BuildNextBoard/-N)")
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" font-family="sans-serif" fill="#263238">',
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>']
    parts += panel(LEFT, "Frame in play (median)", "microseconds", frame)
    parts += panel(LEFT + PANEL_W + GAP, "Board construction (CPU added)", "milliseconds", build)
    parts.append(f'<text x="{LEFT}" y="{HEIGHT - 10}" font-size="11">solid: measured; dashed: in proportion to the cars '
                 'from the 10-car board</text>')
    parts.append("</svg>")
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
