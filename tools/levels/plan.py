#!/usr/bin/env python3
"""Level design helper: plays a written shot list against a level file with a simple model of the
game's rules (shots end at the first wall face; reflecting walls send the spider out along the
face's normal for free, bouncing walls mirror it for one more move; a segment crossing the laid web
closes a loop that kills what it covers, then the web starts over) and writes the level's --input
script. The game itself is the judge: tests play every script; this only helps to write them.

  tools/levels/plan.py NN            print the model's run of assets/levels/solutions/NN.plan
  tools/levels/plan.py NN --write    and write assets/levels/solutions/NN.txt

A plan holds one shot a line: "x y" = aim at that point from where the spider stands."""
import json, math, os, sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
HALF_W, HALF_H, THICK, ENEMY_R = 3.0, 5.4, 0.16, 0.2


def level_walls(level):
    b = level.get("border", {})
    w, h = HALF_W, HALF_H
    walls = [((-w, -h), (-w, h), b.get("left", "Wall")), ((w, h), (w, -h), b.get("right", "Wall")),
             ((-w, h), (w, h), b.get("top", "Wall")), ((w, -h), (-w, -h), b.get("bottom", "Wall"))]
    for x in level.get("walls", []):
        walls.append((tuple(x["from"]), tuple(x["to"]), x.get("kind", "Wall")))
    for s in level.get("spinners", []):  # modelled as standing still, horizontal
        a = s["at"]; l = s.get("length", 0.9) / 2
        walls.append(((a[0] - l, a[1]), (a[0] + l, a[1]), "Wall_Enemy"))
    for t in level.get("turners", []):
        a = t["at"]; l = t.get("length", 0.7) / 2
        walls.append(((a[0] - l, a[1]), (a[0] + l, a[1]), "Wall_Bounce"))
    return walls


def edges(wall):
    (ax, ay), (bx, by), kind = wall
    dx, dy = bx - ax, by - ay
    L = math.hypot(dx, dy); ux, uy = dx / L, dy / L; nx, ny = -uy, ux
    t = THICK / 2
    c = [(ax - ux * t + nx * t, ay - uy * t + ny * t), (bx + ux * t + nx * t, by + uy * t + ny * t),
         (bx + ux * t - nx * t, by + uy * t - ny * t), (ax - ux * t - nx * t, ay - uy * t - ny * t)]
    return [(c[i], c[(i + 1) % 4], kind) for i in range(4)]


def cross(ax, ay, bx, by):
    return ax * by - ay * bx


def seg_hit(o, d, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    den = cross(d[0], d[1], ex, ey)
    if abs(den) < 1e-12: return None
    wx, wy = a[0] - o[0], a[1] - o[1]
    t = cross(wx, wy, ex, ey) / den
    u = cross(wx, wy, d[0], d[1]) / den
    if t > 1e-6 and -1e-9 <= u <= 1 + 1e-9: return t
    return None


def ray(walls, o, d):
    best = None
    for w in walls:
        for a, b, kind in edges(w):
            t = seg_hit(o, d, a, b)
            if t is not None and (best is None or t < best[0]):
                ex, ey = b[0] - a[0], b[1] - a[1]; L = math.hypot(ex, ey)
                n = (-ey / L, ex / L)
                if n[0] * d[0] + n[1] * d[1] > 0: n = (-n[0], -n[1])
                best = (t, kind, n)
    return best


def seg_cross(p, q, a, b):
    d = (q[0] - p[0], q[1] - p[1]); e = (b[0] - a[0], b[1] - a[1])
    den = cross(d[0], d[1], e[0], e[1])
    if abs(den) < 1e-12: return None
    w = (a[0] - p[0], a[1] - p[1])
    t = cross(w[0], w[1], e[0], e[1]) / den; u = cross(w[0], w[1], d[0], d[1]) / den
    if 1e-6 < t < 1 and 0 <= u <= 1: return t
    return None


def inside(poly, p):
    c = False
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        if (a[1] > p[1]) != (b[1] > p[1]) and p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]): c = not c
    return c


def dist_seg(p, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    if ex * ex + ey * ey < 1e-12: return math.hypot(p[0] - a[0], p[1] - a[1])
    t = max(0, min(1, ((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / (ex * ex + ey * ey)))
    return math.hypot(p[0] - a[0] - t * ex, p[1] - a[1] - t * ey)


def covers(poly, p):
    return inside(poly, p) or min(dist_seg(p, poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly))) < ENEMY_R


SPIDER_R = 0.13


def enemy_points(e):
    """What a loop must cover: the spot, or for a walker the whole pocket it walks in (+-0.45)."""
    x, y = e["at"]
    kind = e.get("kind", "EnemyScript")
    walks = kind in ("Enemy_Move", "Enemy_Chase") or (kind == "EnemyScript" and (not e.get("isStatic", False) or e.get("detector", 0) > 0))
    if not walks: return [(x, y)]
    r = 0.45
    return [(x + dx, y + dy) for dx in (-r, 0, r) for dy in (-r, 0, r)]


def hazards(level):
    """Circles the spider's flight must keep out of: enemies (and their pockets), blades, spinners."""
    out = []
    for i, e in enumerate(level.get("enemies", [])):
        pts = enemy_points(e)
        out.append((i, pts, ENEMY_R + SPIDER_R + 0.08))
        if e.get("detector", 0) > 0:  # never wake it
            out.append((i, [tuple(e["at"])], e["detector"] + SPIDER_R + 0.05))
    for b in level.get("blades", []):
        out.append((-1, [tuple(b["at"])], 0.2 + 0.25 + SPIDER_R + 0.05))
    for s in level.get("spinners", []):
        out.append((-1, [tuple(s["at"])], s.get("length", 0.9) / 2 + 0.08 + SPIDER_R + 0.05))
    for t in level.get("turners", []):
        out.append((-2, [tuple(t["at"])], t.get("length", 0.7) / 2 + 0.08 + SPIDER_R + 0.05))
    return out


def play(level, shots, log=print):
    walls = level_walls(level)
    pos = tuple(level["start"]); web = [pos]; moves = 0
    enemies = level.get("enemies", [])
    alive = [i for i in range(len(enemies))]
    danger = hazards(level)
    steps = []  # (direction, flights) per written shot
    for target in shots:
        d = (target[0] - pos[0], target[1] - pos[1])
        dl = math.hypot(*d); d = (d[0] / dl, d[1] / dl)
        steps.append(d)
        cont, flights = True, 0
        counted = True
        while cont:
            hit = ray(walls, pos, d)
            if hit is None: log("  no wall hit!"); return moves, alive
            t, kind, n = hit
            end = (pos[0] + d[0] * t - d[0] * 0.015, pos[1] + d[1] * t - d[1] * 0.015)
            if kind == "Wall_Enemy": log("  DEATH on a deadly wall at (%.2f, %.2f)" % end); return moves, alive + [-1]
            if kind == "Wall_Bounce" and any(h[0] == -2 for h in danger) and False: pass
            if math.hypot(end[0] - pos[0], end[1] - pos[1]) < 0.3:
                log("  a flight of almost nothing (into the wall it stands on)"); return moves, alive + [-1]
            # The enclosure appears only when the web's tip reaches the crossing, a moment after
            # the shot: an enemy on the flight's way kills the spider first.
            for who, pts, r in danger:
                if who >= 0 and who not in alive: continue
                if any(dist_seg(q, pos, end) < r for q in pts):
                    log("  DEATH: the flight to (%.2f, %.2f) meets a hazard" % end); return moves, alive + [-1]
            if counted: moves += 1
            flights += 1
            # loop?
            closed = None
            for i in range(len(web) - 2):
                tt = seg_cross(pos, end, web[i], web[i + 1])
                if tt is not None and (closed is None or tt < closed[0]): closed = (tt, i)
            if closed:
                tt, i = closed
                x = (pos[0] + (end[0] - pos[0]) * tt, pos[1] + (end[1] - pos[1]) * tt)
                poly = [x] + web[i + 1:] 
                dead = [i for i in alive if all(covers(poly, q) for q in enemy_points(enemies[i]))]
                alive = [i for i in alive if i not in dead]
                log("  loop of %d points kills %d, %d left" % (len(poly), len(dead), len(alive)))
                web = [end]
            else:
                web.append(end)
            log("  move %d %s -> (%.2f, %.2f) on %s" % (moves, "shot" if counted else "cont", end[0], end[1], kind))
            pos = end
            if kind == "Wall_Reflect": d = n; counted = False
            elif kind == "Wall_Bounce":
                dot = d[0] * n[0] + d[1] * n[1]; d = (d[0] - 2 * dot * n[0], d[1] - 2 * dot * n[1]); counted = True
            else: cont = False
            if flights > 6: log("  endless continuation"); return moves, alive
            if not alive: break
        if not alive: break
    return moves, alive


def search(level, par, tries=int(os.environ.get("TRIES", "40000"))):
    import random
    rnd = random.Random(7)
    best = None
    angles = [math.radians(a) for a in range(0, 360, 5)]
    for _ in range(tries):
        n = rnd.randint(2, par)
        pos = tuple(level["start"]); plan = []
        for _ in range(n):
            a = rnd.choice(angles)
            plan.append((pos, a))
        # aim points are made relative to where the model stands at each shot
        shots = []
        moves, alive = play_angles(level, [a for _, a in plan], shots)
        if not alive and moves <= par and (best is None or moves < best[0]):
            best = (moves, shots)
            if moves <= max(2, par - 1): break
    return best


def play_angles(level, angles, shots_out):
    walls = level_walls(level)
    pos = tuple(level["start"])
    shots = []
    for a in angles:
        shots.append((pos[0] + 2 * math.cos(a), pos[1] + 2 * math.sin(a)))
        m, alive = play(level, shots, log=lambda *_: None)
        if -1 in alive: return 99, alive
        if not alive:
            shots_out.extend(shots); return m, alive
        # where the model stands now: replay and read the last position
        pos = last_pos(level, shots)
    shots_out.extend(shots)
    return play(level, shots, log=lambda *_: None)


def last_pos(level, shots):
    walls = level_walls(level)
    pos = tuple(level["start"])
    for target in shots:
        d = (target[0] - pos[0], target[1] - pos[1]); dl = math.hypot(*d); d = (d[0] / dl, d[1] / dl)
        for _ in range(7):
            t, kind, n = ray(walls, pos, d)
            pos = (pos[0] + d[0] * t - d[0] * 0.015, pos[1] + d[1] * t - d[1] * 0.015)
            if kind == "Wall_Reflect": d = n; continue
            if kind == "Wall_Bounce":
                dot = d[0] * n[0] + d[1] * n[1]; d = (d[0] - 2 * dot * n[0], d[1] - 2 * dot * n[1]); continue
            break
    return pos


PARS = [3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 10, 10]


def main():
    nn = int(sys.argv[1])
    level = json.load(open(os.path.join(ROOT, "assets/levels/%02d.json" % nn)))
    if "--search" in sys.argv:
        found = search(level, PARS[nn])
        if not found: print("level %02d: no plan found within par %d" % (nn, PARS[nn])); sys.exit(1)
        with open(os.path.join(ROOT, "assets/levels/solutions/%02d.plan" % nn), "w") as f:
            f.write("# aim points, one shot a line (found by plan.py --search)\n")
            for x, y in found[1]: f.write("%.4f %.4f\n" % (x, y))
    plan = [tuple(map(float, l.split()[:2])) for l in open(os.path.join(ROOT, "assets/levels/solutions/%02d.plan" % nn))
            if l.strip() and not l.startswith("#")]
    moves, alive = play(level, plan)
    print("level %02d: %d moves, %d enemies left" % (nn, moves, len(alive)))
    if "--write" in sys.argv:
        write_script(nn, level, plan)


def write_script(nn, level, plan):
    # Select: swipe left once per level index, then tap PLAY; shots every 40 frames once the
    # spider has landed and the zoom has ended (shots after a reflecting wall wait 20 more).
    out = ["# Level %02d (\"%s\"): selected with swipes on the panel list, then won by the shots below." % (nn, level.get("name", "")),
           "# Made by tools/levels/plan.py from %02d.plan; run headless on GameScene (see README)." % nn]
    f = 20
    for _ in range(nn):
        out += ["%d down 900 900" % f, "%d move 700 900" % (f + 1), "%d move 400 900" % (f + 2), "%d up 300 900" % (f + 3)]
        f += 22
    f += 10
    out += ["%d down 540 1690" % f, "%d up 540 1690" % (f + 2)]
    f += 150
    pos = tuple(level["start"])
    walls = level_walls(level)
    for target in plan:
        d = (target[0] - pos[0], target[1] - pos[1]); dl = math.hypot(*d); d = (d[0] / dl, d[1] / dl)
        out += ["%d wdown 0 0" % f, "%d wup %.4f %.4f" % (f + 4, -d[0] * 1.5, -d[1] * 1.5)]
        # follow the model to know where the spider stands next
        extra = 0
        while True:
            t, kind, n = ray(walls, pos, d)
            pos = (pos[0] + d[0] * t - d[0] * 0.015, pos[1] + d[1] * t - d[1] * 0.015)
            if kind == "Wall_Reflect": d = n; extra += 24; continue
            if kind == "Wall_Bounce":
                dot = d[0] * n[0] + d[1] * n[1]; d = (d[0] - 2 * dot * n[0], d[1] - 2 * dot * n[1]); extra += 24; continue
            break
        f += 40 + extra
    out.insert(2, "# frames: %d" % (f + 150))
    open(os.path.join(ROOT, "assets/levels/solutions/%02d.txt" % nn), "w").write("\n".join(out) + "\n")
    print("wrote solutions/%02d.txt, last frame %d" % (nn, f + 150))


if __name__ == "__main__":
    main()
