"""The house style every sprite is drawn in: one dark outline, two-tone shading lit from the
upper left, flat cartoon shapes. Each sprite is a Sprite: a canvas in reference pixels holding
shapes; nothing here knows what the shapes are."""

OUTLINE = "#2B1D14"
STROKE = 4.0


def _fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{_fmt(v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def rect(x, y, w, h, r=0):
    return ("rect", dict(x=x, y=y, width=w, height=h, rx=r if r else None))


def circle(cx, cy, r):
    return ("circle", dict(cx=cx, cy=cy, r=r))


def ellipse(cx, cy, rx, ry):
    return ("ellipse", dict(cx=cx, cy=cy, rx=rx, ry=ry))


def poly(*pts):
    return ("polygon", dict(points=" ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in pts)))


def path(d):
    return ("path", dict(d=d))


class Sprite:
    """One SVG: width x height reference px, an optional pivot (fractions, from the bottom) and
    nine-slice border (L,B,R,T px). `stretched` marks a small gradient that a template magnifies
    across the screen: the packer gives such sprites a page of their own, which the browser build
    keeps in full colour (a palette's steps would show as bands, its dithering as streaks)."""

    def __init__(self, name, w, h, pivot=None, border=None, stretched=False):
        self.name, self.w, self.h = name, w, h
        self.pivot, self.border, self.stretched = pivot, border, stretched
        self.body = []
        self.defs = []
        self._ids = 0

    def uid(self, kind):
        self._ids += 1
        return f"{kind}{self._ids}"

    def raw(self, text):
        self.body.append(text)

    def open(self, transform=None, opacity=None):
        self.body.append(f"<g {attrs(transform=transform, opacity=opacity)}>")

    def close(self):
        self.body.append("</g>")

    def flat(self, shape, fill, stroke=OUTLINE, width=STROKE, opacity=None, cap="round"):
        tag, a = shape
        self.body.append(el(tag, **a, fill=fill, stroke=stroke if width else None,
                            stroke_width=width if width else None,
                            stroke_linejoin="round" if width else None,
                            stroke_linecap=cap if width else None, opacity=opacity))

    def line(self, pts, color=OUTLINE, width=STROKE, opacity=None, cap="round"):
        d = "M" + " L".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in pts)
        self.body.append(el("path", d=d, fill="none", stroke=color, stroke_width=width,
                            stroke_linecap=cap, stroke_linejoin="round", opacity=opacity))

    def curve(self, d, color=OUTLINE, width=STROKE, opacity=None):
        self.body.append(el("path", d=d, fill="none", stroke=color, stroke_width=width,
                            stroke_linecap="round", stroke_linejoin="round", opacity=opacity))

    def shaded(self, shape, light, shade, k=None, width=STROKE, highlight=None):
        """The shape in its shade colour, its light colour shifted up-left over it (clipped to the
        shape), so a crescent of shade stays on the lower right; then the outline."""
        tag, a = shape
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{el(tag, **a)}</clipPath>')
        if k is None:
            k = 5.0
        self.body.append(el(tag, **a, fill=shade))
        self.body.append(f'<g clip-path="url(#{cid})">'
                         + el(tag, **a, fill=light, transform=f"translate({-k},{-k})") + "</g>")
        if highlight:
            self.body.append(f'<g clip-path="url(#{cid})">' + highlight + "</g>")
        if width:
            self.body.append(el(tag, **a, fill="none", stroke=OUTLINE, stroke_width=width,
                                stroke_linejoin="round"))

    def gradient(self, stops, radial=True, **kw):
        gid = self.uid("g")
        tag = "radialGradient" if radial else "linearGradient"
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<{tag} id="{gid}" {attrs(**kw)}>{s}</{tag}>')
        return f"url(#{gid})"

    def svg(self):
        extra = ""
        if self.pivot is not None:
            extra += f' data-pivot="{_fmt(float(self.pivot[0]))},{_fmt(float(self.pivot[1]))}"'
        if self.border is not None:
            extra += ' data-border="' + ",".join(str(int(b)) for b in self.border) + '"'
        if self.stretched:
            extra += ' data-stretched="1"'
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{extra}>\n{defs}\n' + "\n".join(self.body) + "\n</svg>\n")


def shade_of(hex_colour, f):
    """The colour scaled towards black (f < 1) or white (f > 1)."""
    h = hex_colour.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if f <= 1:
        rgb = [round(c * f) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * (f - 1)) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02X}" for c in rgb)


def sequence(draw, n=4, grow=0.16, fade=0.2, spin=0.0):
    """An effect's frames from one drawing: frame f is the drawing grown by `grow` and faded by
    `fade` per frame (turned by `spin` degrees), on one canvas big enough for the last frame, so
    every frame shares the pivot. Frame 0 keeps the drawing's name, frame f is named `<name>_f`."""
    out = []
    for f in range(n):
        base = draw()
        k = 1 + grow * (n - 1)
        w, h = round(base.w * k), round(base.h * k)
        s = Sprite(base.name if f == 0 else f"{base.name}_{f}", w, h, pivot=base.pivot)
        s.defs = base.defs
        scale = 1 + grow * f
        # the drawing's pivot stays at the same fraction of the canvas
        px = (base.pivot or (0.5, 0.5))[0]
        py = 1 - (base.pivot or (0.5, 0.5))[1]
        s.open(transform=f"translate({w * px:.2f},{h * py:.2f}) rotate({spin * f}) scale({scale:.3f}) "
                         f"translate({-base.w * px:.2f},{-base.h * py:.2f})", opacity=round(1 - fade * f, 3))
        s.body += base.body
        s.close()
        out.append(s)
    return out
