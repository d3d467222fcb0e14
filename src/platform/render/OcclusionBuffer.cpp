#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Torvik::Render {

namespace {

struct Point {
    float X, Y;
};

float Turn(const Point& o, const Point& a, const Point& b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

/// The convex hull of `n` points (sorted in place), anticlockwise; returns its corner count.
int Hull(std::array<Point, 20>& p, int n, std::array<Point, 40>& out) {
    std::sort(p.begin(), p.begin() + n, [](const Point& a, const Point& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Turn(out[k - 2], out[k - 1], p[i]) <= 0.0f) --k;
        out[k++] = p[i];
    }
    for (int i = n - 2, low = k + 1; i >= 0; --i) {
        while (k >= low && Turn(out[k - 2], out[k - 1], p[i]) <= 0.0f) --k;
        out[k++] = p[i];
    }
    return std::max(0, k - 1);
}

/// A plane's inverse view distance across the picture: A x + B y + C at cell corner (x, y).
struct Slope {
    float A, B, C;
    float At(float x, float y) const { return A * x + B * y + C; }
};

// Cell corners this close to an outline count as outside it.
constexpr float Edge = 1e-3f;
// The eye must be at least this far from an occluder (besides the near plane's distance).
constexpr float Clearance = 0.5f;

}  // namespace

bool OcclusionBuffer::Begin(const Mat4& view, const Mat4& p) {
    _ready = false;
    // View x and y to clip x and y, view z to w = -z and clip z: anything else (oblique planes,
    // orthographic views) draws everything.
    const float zero[] = {p[1][0], p[3][0], p[0][1], p[3][1], p[0][2], p[1][2], p[0][3], p[1][3], p[3][3]};
    if (std::any_of(std::begin(zero), std::end(zero), [](float v) { return std::abs(v) > 1e-6f; }) ||
        std::abs(p[2][3] + 1.0f) > 1e-6f || std::abs(p[0][0]) < 1e-6f || std::abs(p[1][1]) < 1e-6f)
        return false;
    const float near = p[3][2] / (p[2][2] - 1.0f);
    if (!(near > 0.0f) || !std::isfinite(near)) return false;
    _view = view;
    _projection = p;
    // A little beyond the near plane, so whatever is counted here is surely not clipped there.
    _near = near * 1.001f + 1e-3f;
    _depth.assign(static_cast<size_t>(Width) * Height, 0.0f);
    _ready = true;
    return true;
}

void OcclusionBuffer::AddOccluder(const Bounds& box, const Mat4& model) {
    if (!_ready) return;
    const Mat4 mv = _view * model;
    const Mat4 inv = glm::inverse(mv);
    const Vec3 eye = Vec3(inv * Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const Vec3 lo = box.Min(), hi = box.Max();
    float scale = std::min({glm::length(Vec3(mv[0])), glm::length(Vec3(mv[1])), glm::length(Vec3(mv[2]))});
    if (!(scale > 1e-6f)) return;
    const float clear = (Clearance + 2.0f * _near) / scale;
    if (glm::all(glm::greaterThan(eye, lo - clear)) && glm::all(glm::lessThan(eye, hi + clear))) return;
    if (eye.y <= lo.y) return;  // its underside may be open

    const float p00 = _projection[0][0], p11 = _projection[1][1], p20 = _projection[2][0], p21 = _projection[2][1];
    auto toCell = [&](const Vec3& v) {
        float w = -v.z;
        return Point{(p00 * v.x / w - p20 + 1.0f) * 0.5f * Width, (p11 * v.y / w - p21 + 1.0f) * 0.5f * Height};
    };

    // The box cut at the near plane: its corners in front, and where its edges cross the plane.
    std::array<Vec3, 8> corner;
    for (int i = 0; i < 8; ++i)
        corner[i] = Vec3(mv * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f));
    std::array<Point, 20> points;
    int n = 0;
    Point capLo{1e30f, 1e30f}, capHi{-1e30f, -1e30f};
    bool cut = false;
    for (int i = 0; i < 8; ++i) {
        float wi = -corner[i].z;
        if (wi >= _near) points[n++] = toCell(corner[i]);
        for (int bit : {1, 2, 4}) {
            int j = i | bit;
            if (j == i) continue;
            float wj = -corner[j].z;
            if ((wi < _near) == (wj < _near)) continue;
            Vec3 at = corner[i] + (corner[j] - corner[i]) * ((_near - wi) / (wj - wi));
            at.z = -_near;
            Point c = toCell(at);
            points[n++] = c;
            capLo = {std::min(capLo.X, c.X), std::min(capLo.Y, c.Y)};
            capHi = {std::max(capHi.X, c.X), std::max(capHi.Y, c.Y)};
            cut = true;
        }
    }
    if (n < 3) return;
    std::array<Point, 40> hull;
    const int m = Hull(points, n, hull);
    if (m < 3) return;
    // Where the cut face would be the nearest thing, nothing is drawn (GL clips it away): those
    // cells stay as they were.
    int capX0 = 1, capX1 = 0, capY0 = 1, capY1 = 0;
    if (cut) {
        capX0 = static_cast<int>(std::floor(capLo.X)) - 1;
        capX1 = static_cast<int>(std::ceil(capHi.X)) + 1;
        capY0 = static_cast<int>(std::floor(capLo.Y)) - 1;
        capY1 = static_cast<int>(std::ceil(capHi.Y)) + 1;
    }

    // The faces toward the eye: along any ray through the outline the near side is met where the
    // last of them is crossed, so its inverse distance is the least of theirs.
    std::array<Slope, 3> slopes;
    int faces = 0;
    const Mat4 toView = glm::transpose(inv);
    const float au = 2.0f / (Width * p00), bu = (p20 - 1.0f) / p00, av = 2.0f / (Height * p11), bv = (p21 - 1.0f) / p11;
    for (int a = 0; a < 3; ++a)
        for (float side : {-1.0f, 1.0f}) {
            float bound = side > 0.0f ? hi[a] : lo[a];
            if (side * (eye[a] - bound) <= 0.0f) continue;
            Vec4 local(0.0f);
            local[a] = side;
            local.w = -side * bound;
            Vec4 plane = toView * local;
            if (!(plane.w > 0.0f) || faces == 3) return;
            float k = -1.0f / plane.w;
            slopes[faces++] = {k * plane.x * au, k * plane.y * av, k * (plane.x * bu + plane.y * bv - plane.z)};
        }
    if (faces == 0) return;
    auto nearSide = [&](float x, float y) {
        float v = slopes[0].At(x, y);
        for (int f = 1; f < faces; ++f) v = std::min(v, slopes[f].At(x, y));
        return v;
    };

    // The outline's extent along each row of cell corners.
    float minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < m; ++i) {
        minY = std::min(minY, hull[i].Y);
        maxY = std::max(maxY, hull[i].Y);
    }
    const int row0 = std::max(0, static_cast<int>(std::ceil(minY + Edge)));
    const int row1 = std::min(Height, static_cast<int>(std::floor(maxY - Edge)));
    if (row1 - row0 < 1) return;
    std::array<float, Height + 1> left, right;
    for (int y = row0; y <= row1; ++y) {
        float l = 1e30f, r = -1e30f;
        for (int i = 0; i < m; ++i) {
            const Point &p = hull[i], &q = hull[(i + 1) % m];
            if ((p.Y < y && q.Y < y) || (p.Y > y && q.Y > y)) continue;
            float x = std::abs(q.Y - p.Y) < 1e-12f ? p.X : p.X + (q.X - p.X) * ((y - p.Y) / (q.Y - p.Y));
            if (std::abs(q.Y - p.Y) < 1e-12f) {
                l = std::min({l, p.X, q.X});
                r = std::max({r, p.X, q.X});
            } else {
                l = std::min(l, x);
                r = std::max(r, x);
            }
        }
        left[y] = l + Edge;
        right[y] = r - Edge;
    }
    for (int y = row0; y < row1; ++y) {
        const int x0 = std::max(0, static_cast<int>(std::ceil(std::max(left[y], left[y + 1]))));
        const int x1 = std::min(Width, static_cast<int>(std::floor(std::min(right[y], right[y + 1]))));
        float* row = &_depth[static_cast<size_t>(y) * Width];
        for (int x = x0; x < x1; ++x) {
            if (x >= capX0 && x <= capX1 && y >= capY0 && y <= capY1) continue;
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float d = std::min({nearSide(fx, fy), nearSide(fx + 1.0f, fy), nearSide(fx, fy + 1.0f), nearSide(fx + 1.0f, fy + 1.0f)});
            row[x] = std::max(row[x], d);
        }
    }
}

bool OcclusionBuffer::Hidden(const Bounds& box, const Mat4& model) const {
    if (!_ready) return false;
    const Mat4 mv = _view * model;
    const Vec3 lo = box.Min(), hi = box.Max();
    const float p00 = _projection[0][0], p11 = _projection[1][1], p20 = _projection[2][0], p21 = _projection[2][1];
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, nearest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Vec3 v = Vec3(mv * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f));
        float w = -v.z;
        if (!(w >= _near)) return false;
        float x = (p00 * v.x / w - p20 + 1.0f) * 0.5f * Width, y = (p11 * v.y / w - p21 + 1.0f) * 0.5f * Height;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
        nearest = std::max(nearest, 1.0f / w);
    }
    // Every cell the corners' outline touches.
    const int cx0 = std::max(0, static_cast<int>(std::floor(x0))), cx1 = std::min(Width - 1, static_cast<int>(std::ceil(x1)) - 1);
    const int cy0 = std::max(0, static_cast<int>(std::floor(y0))), cy1 = std::min(Height - 1, static_cast<int>(std::ceil(y1)) - 1);
    if (cx0 > cx1 || cy0 > cy1) return false;
    const float behind = nearest * 1.0001f;
    for (int y = cy0; y <= cy1; ++y) {
        const float* row = &_depth[static_cast<size_t>(y) * Width];
        for (int x = cx0; x <= cx1; ++x)
            if (!(row[x] > behind)) return false;
    }
    return true;
}

int OcclusionBuffer::CoveredCells() const {
    return static_cast<int>(std::count_if(_depth.begin(), _depth.end(), [](float d) { return d > 0.0f; }));
}

}  // namespace Torvik::Render
