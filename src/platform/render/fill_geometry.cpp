/*
 * Turns one sprite command into vertices and triangle indices. BuildFillMesh clears the mesh,
 * settles the amount and picks a shape, and Quad or Radial describes that shape in the -1..1
 * square. MeshWriter.Add then maps each point to a rotated canvas position and an image
 * coordinate. The writer keeps references to the command and mesh, so both must outlive it.
 */
#include "platform/render/fill_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velkora {

namespace {

// Points are worked out in the rect's own square: x and y from -1 (left, top) to 1 (right, bottom), so a
// radial sweep passes the corners at 45-degree steps whatever the rect's shape.
class MeshWriter {
 public:
  MeshWriter(const DrawSpriteCommand& command, FillMesh& mesh) : command_(command), mesh_(mesh) {
    const float radians = command.rotation * std::numbers::pi_v<float> / 180.0f;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    const Rect& d = command.dest;
    pivot_ = {d.x + command.pivot.x * d.width, d.y + command.pivot.y * d.height};
  }

  int Add(Vec2 square) {
    const Rect& d = command_.dest;
    Vec2 fraction{(square.x + 1.0f) * 0.5f, (square.y + 1.0f) * 0.5f};
    const Vec2 local{d.x + fraction.x * d.width, d.y + fraction.y * d.height};
    const Vec2 offset = local - pivot_;
    // With y downwards, this rotation turns clockwise on screen for positive angles. Rotating
    // after scaling to canvas units keeps a non-square sprite from shearing.
    const Vec2 position{pivot_.x + offset.x * cos_ - offset.y * sin_, pivot_.y + offset.x * sin_ + offset.y * cos_};
    // Flips change only the image coordinate, after the position is fixed. A flipped Horizontal
    // fill therefore still grows from the rect's left edge, but shows the image's right part
    // first.
    if (command_.flipX) fraction.x = 1.0f - fraction.x;
    if (command_.flipY) fraction.y = 1.0f - fraction.y;
    mesh_.vertices.push_back({position, fraction});
    return static_cast<int>(mesh_.vertices.size()) - 1;
  }

  void Triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

  void Quad(Vec2 topLeft, Vec2 bottomRight) {
    const int a = Add(topLeft);
    const int b = Add({bottomRight.x, topLeft.y});
    const int c = Add(bottomRight);
    const int d = Add({topLeft.x, bottomRight.y});
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  const DrawSpriteCommand& command_;
  FillMesh& mesh_;
  Vec2 pivot_;
  float cos_ = 1.0f;
  float sin_ = 0.0f;
};

// The point of the square's edge that a ray from the centre meets, `degrees` clockwise from straight up.
Vec2 EdgePoint(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 direction{std::sin(radians), -std::cos(radians)};
  // Dividing by the larger component stretches the unit direction until it touches the square: 30
  // degrees gives (0.5, -0.866), which becomes (0.577, -1) on the top edge.
  const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
  return direction / reach;
}

// Builds a fan around the centre, starting at the top middle. Anticlockwise sweeps reuse the
// clockwise points with x negated, which also reverses the triangles' winding.
void Radial(MeshWriter& writer, float amount, bool clockwise) {
  const float side = clockwise ? 1.0f : -1.0f;
  const auto mirror = [side](Vec2 p) { return Vec2{p.x * side, p.y}; };
  const float sweep = amount * 360.0f;
  const int centre = writer.Add({0.0f, 0.0f});
  int previous = writer.Add({0.0f, -1.0f});
  // The corners in sweep order, each 45 degrees past a side's middle.
  constexpr std::array<Vec2, 4> kCorners = {Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}, Vec2{-1, -1}};
  for (size_t i = 0; i < kCorners.size(); ++i) {
    const float cornerAngle = 45.0f + 90.0f * static_cast<float>(i);
    // A corner exactly at the sweep's end is left to the closing point, avoiding an empty
    // triangle. An amount of 0.5 sweeps 180 degrees: the corners at 45 and 135 are added, 225
    // stops the loop, and the closing point is (0, 1), making three triangles.
    if (cornerAngle >= sweep) break;
    const int corner = writer.Add(mirror(kCorners[i]));
    writer.Triangle(centre, previous, corner);
    previous = corner;
  }
  // A full turn ends on the exact starting point instead of one computed from a rounded sine, so
  // no sliver stays open.
  const int last = writer.Add(mirror(sweep >= 360.0f ? Vec2{0.0f, -1.0f} : EdgePoint(sweep)));
  writer.Triangle(centre, previous, last);
}

}  // namespace

void BuildFillMesh(const DrawSpriteCommand& command, FillMesh& mesh) {
  mesh.Clear();
  float amount = command.fill == FillMethod::Simple ? 1.0f : command.fillAmount;
  // Written as a negation so that NaN, which fails every comparison, also leaves the mesh empty.
  if (!(amount > 0.0f)) return;
  amount = std::min(amount, 1.0f);
  MeshWriter writer(command, mesh);
  switch (command.fill) {
    case FillMethod::Simple:
      writer.Quad({-1, -1}, {1, 1});
      break;
    case FillMethod::Horizontal:
      writer.Quad({-1, -1}, {-1 + 2 * amount, 1});
      break;
    case FillMethod::Vertical:
      // Since y grows downwards, the top edge moves: an amount of 0.25 puts it at 0.5, leaving the
      // bottom quarter.
      writer.Quad({-1, 1 - 2 * amount}, {1, 1});
      break;
    case FillMethod::Radial360:
      Radial(writer, amount, command.fillClockwise);
      break;
  }
}

}  // namespace velkora
