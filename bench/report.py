"""What scripts/bench reports: a row a case, on the console and as the table, the plot and
the microbenchmarks' output in docs/performance.md."""

import dataclasses
import datetime
import os
import platform

CONSOLE_HEADER = (f"{'case':<48} {'vornik':>12} {'baseline':>12} {'ratio':>6} {'peak':>11}  "
                  "goal")


@dataclasses.dataclass
class Row:
    case: str
    vornik: float    # median seconds; 0 where only memory was measured
    baseline: float  # median seconds of the plain tool; 0 where there is none
    memory: int      # vornik's peak memory in KiB; 0 where not measured
    goal: str
    met: bool

    def ratio(self):
        return f"{self.vornik / self.baseline:.2f}" if self.baseline and self.vornik else "-"

    def console_line(self):
        if self.vornik:
            times = f"{self.vornik * 1000:9.1f} ms {self.baseline * 1000:9.1f} ms"
        else:
            times = f"{'-':>12} {'-':>12}"
        return (f"{self.case:<48} {times} {self.ratio():>6} {self.memory / 1024:7.1f} MiB  "
                f"{self.goal} {'met' if self.met else 'MISSED'}")

    def table_line(self):
        vornik = f"{self.vornik * 1000:.1f} ms" if self.vornik else "-"
        baseline = f"{self.baseline * 1000:.1f} ms" if self.baseline else "-"
        memory = f"{self.memory / 1024:.1f} MiB" if self.memory else "-"
        return (f"| {self.case} | {vornik} | {baseline} | {self.ratio()} | {memory} | "
                f"{self.goal}: {'met' if self.met else 'missed'} |")


def svg_plot(points):
    """stat time against site-table lines, a small line chart."""
    width, height, margin = 480, 300, 50
    top = max(t for _, t in points) * 1000 * 1.1
    right = max(n for n, _ in points) * 1.05
    x = lambda n: margin + (width - 2 * margin) * n / right  # noqa: E731
    y = lambda ms: height - margin - (height - 2 * margin) * ms / top  # noqa: E731
    line = " ".join(f"{x(n):.1f},{y(t * 1000):.1f}" for n, t in points)
    dots = "".join(f'<circle cx="{x(n):.1f}" cy="{y(t * 1000):.1f}" r="3"/>'
                   f'<text x="{x(n):.1f}" y="{y(t * 1000) - 8:.1f}" font-size="10" '
                   f'text-anchor="middle">{t * 1000:.0f} ms</text>' for n, t in points)
    ticks = "".join(f'<text x="{x(n):.1f}" y="{height - margin + 15}" font-size="10" '
                    f'text-anchor="middle">{n:,}</text>' for n, _ in points)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'font-family="sans-serif">'
            f'<rect width="{width}" height="{height}" fill="white"/>'
            f'<line x1="{margin}" y1="{height - margin}" x2="{width - margin}" '
            f'y2="{height - margin}" stroke="black"/>'
            f'<line x1="{margin}" y1="{margin}" x2="{margin}" y2="{height - margin}" '
            f'stroke="black"/>'
            f'<polyline points="{line}" fill="none" stroke="steelblue" stroke-width="2"/>'
            f'{dots}{ticks}'
            f'<text x="{width / 2}" y="{height - 10}" font-size="12" text-anchor="middle">'
            f'site-file lines</text>'
            f'<text x="15" y="{height / 2}" font-size="12" text-anchor="middle" '
            f'transform="rotate(-90 15 {height / 2})">median time of vornik stat</text>'
            f'</svg>\n')


def write_docs(repo, rows, stat_points, micro):
    """The results between the markers of docs/performance.md, and the plot beside it."""
    table = ["| case | vornik (median) | baseline (median) | ratio | vornik peak memory | goal |",
             "|---|---|---|---|---|---|"] + [row.table_line() for row in rows]
    stat_rows = "\n".join(f"| {n:,} | {t * 1000:.1f} ms |" for n, t in stat_points)
    (repo / "docs/stat-vs-site-table.svg").write_text(svg_plot(stat_points))
    machine = (f"{platform.processor() or platform.machine()}, {os.cpu_count()} cores, "
               f"{platform.system()} {platform.release()}")
    results = (f"Measured on {machine}, {datetime.date.today()}, by "
               "`scripts/bench --write-docs`.\n\n" + "\n".join(table) +
               "\n\n`stat` against the size of the site table "
               "(plot: [stat-vs-site-table.svg](stat-vs-site-table.svg)):\n\n"
               "| site-file lines | median |\n|---|---|\n" + stat_rows +
               "\n\n![stat time against site-table size](stat-vs-site-table.svg)\n\n"
               "The microbenchmarks of the site table:\n\n```\n" + micro + "```\n")
    doc = repo / "docs/performance.md"
    text = doc.read_text()
    begin, end = "<!-- results -->\n", "<!-- end of results -->"
    doc.write_text(text[:text.index(begin) + len(begin)] + results + text[text.index(end):])
