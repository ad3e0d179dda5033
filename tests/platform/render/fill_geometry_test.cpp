/*
 * Checks the triangle mesh that shows all or part of a sprite, for straight and radial fills. Each
 * test describes a sprite with a draw command, lets BuildFillMesh write vertices and indices into
 * a FillMesh, and then inspects the result. Covered area is compared first, then the side a fill
 * grows from, and last the exact corners under rotation and flipping.
 */
#include "platform/render/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Sums half the cross product of two edges of each triangle. The absolute value makes winding
// irrelevant, so clockwise and anticlockwise fills measure alike, but overlapping triangles would
// count twice. A mesh without indices gives 0.
float Area(const FillMesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])].position;
    const Vec2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])].position;
    const Vec2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// The rect spans x 100 to 300 and y 50 to 150, so its centre is (200, 100) and its area 20000.
// Being twice as wide as high, it shows up errors that a square would hide.
DrawSpriteCommand Filled(FillMethod fill, float amount, bool clockwise = true) {
  DrawSpriteCommand command;
  command.dest = {100, 50, 200, 100};
  command.fill = fill;
  command.fillAmount = amount;
  command.fillClockwise = clockwise;
  return command;
}

struct AreaCase {
  std::string name;
  DrawSpriteCommand command;
  float area;  // share of the rect
};

TEST(FillGeometry, UncoversTheShareOfTheRectTheAmountAsks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Radial angles are measured as if the rect were a square and then stretched with it. That is
  // why an eighth, 45 degrees, reaches the corner and covers exactly 0.125 of a 2:1 rect. For a
  // tenth, the triangle in the unit square is 0.5 high and 0.5 * tan36 = 0.363 wide, a share of
  // about 0.091.
  const float tan36 = std::tan(36.0f * std::numbers::pi_v<float> / 180.0f);
  const std::vector<AreaCase> cases = {
      {"simple ignores the amount", Filled(FillMethod::Simple, 0.0f), 1.0f},
      {"horizontal half", Filled(FillMethod::Horizontal, 0.5f), 0.5f},
      {"vertical quarter", Filled(FillMethod::Vertical, 0.25f), 0.25f},
      {"radial eighth", Filled(FillMethod::Radial360, 0.125f), 0.125f},
      {"radial quarter", Filled(FillMethod::Radial360, 0.25f), 0.25f},
      {"radial half", Filled(FillMethod::Radial360, 0.5f), 0.5f},
      {"radial three quarters anticlockwise", Filled(FillMethod::Radial360, 0.75f, false), 0.75f},
      {"radial whole", Filled(FillMethod::Radial360, 1.0f), 1.0f},
      // A sweep of 36 degrees from the top: one triangle from the centre to the top edge.
      {"radial tenth", Filled(FillMethod::Radial360, 0.1f), 0.5f * tan36 / 4.0f},
      {"amount above 1 shows all", Filled(FillMethod::Radial360, 3.0f), 1.0f},
      {"amount 0 shows nothing", Filled(FillMethod::Horizontal, 0.0f), 0.0f},
      {"negative amount shows nothing", Filled(FillMethod::Radial360, -0.5f), 0.0f},
      {"not a number shows nothing", Filled(FillMethod::Vertical, nan), 0.0f},
  };
  // One mesh serves all the cases, so BuildFillMesh has to replace the old contents; leftovers
  // would add to the next area.
  FillMesh mesh;
  for (const AreaCase& c : cases) {
    BuildFillMesh(c.command, mesh);
    EXPECT_NEAR(Area(mesh), c.area * 200.0f * 100.0f, 1.0f) << c.name;
    EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.name;
    // The cast turns a negative index into a huge one, so this single comparison covers both ends
    // of the range.
    for (int index : mesh.indices) ASSERT_LT(static_cast<size_t>(index), mesh.vertices.size()) << c.name;
  }
}

// Points of the uncovered part, each with the texture coordinate it shows.
TEST(FillGeometry, LinearFillsGrowFromTheLeftAndFromTheBottom) {
  FillMesh mesh;
  BuildFillMesh(Filled(FillMethod::Horizontal, 0.25f), mesh);
  for (const FillVertex& v : mesh.vertices) {
    // A quarter of the width 200 is 50, so the fill ends at x = 150.
    EXPECT_LE(v.position.x, 150.0f + 1e-3f);
    // Texture coordinates follow the position in the full rect: the image is cropped by the fill,
    // not squeezed into it.
    EXPECT_NEAR(v.uv.x, (v.position.x - 100.0f) / 200.0f, 1e-5f);
  }
  BuildFillMesh(Filled(FillMethod::Vertical, 0.25f), mesh);
  for (const FillVertex& v : mesh.vertices) {
    // Canvas y grows downwards, so the bottom quarter starts at 150 - 25 = 125.
    EXPECT_GE(v.position.y, 125.0f - 1e-3f);
    EXPECT_NEAR(v.uv.y, (v.position.y - 50.0f) / 100.0f, 1e-5f);
  }
}

TEST(FillGeometry, RadialFillSweepsFromTwelveOClockOnTheAskedSide) {
  FillMesh mesh;
  // A quarter clockwise covers the top-right quarter of the rect, anticlockwise the top-left.
  for (bool clockwise : {true, false}) {
    BuildFillMesh(Filled(FillMethod::Radial360, 0.25f, clockwise), mesh);
    for (const FillVertex& v : mesh.vertices) {
      if (clockwise) {
        EXPECT_GE(v.position.x, 200.0f - 1e-3f);
      } else {
        EXPECT_LE(v.position.x, 200.0f + 1e-3f);
      }
      EXPECT_LE(v.position.y, 100.0f + 1e-3f);
    }
  }
}

TEST(FillGeometry, RotationTurnsAboutThePivotAndFlipsMirrorTheImage) {
  DrawSpriteCommand command = Filled(FillMethod::Simple, 1.0f);
  command.dest = {0, 0, 40, 20};
  command.pivot = {0, 0};
  command.rotation = 90.0f;  // clockwise on screen: the rect's top edge now points down
  command.flipX = true;
  FillMesh mesh;
  BuildFillMesh(command, mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // With y down, a clockwise quarter turn about the origin takes (x, y) to (-y, x), so the corner
  // (40, 20) lands on (-20, 40). Vertices are compared by index, which fixes their order: top
  // left, top right, bottom right, bottom left before the turn.
  const std::vector<Vec2> positions = {{0, 0}, {0, 40}, {-20, 40}, {-20, 0}};
  // The flip swaps only u and leaves the positions alone: the first corner shows u = 1.
  const std::vector<Vec2> uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices[i].position.x, positions[i].x, 1e-4f) << i;
    EXPECT_NEAR(mesh.vertices[i].position.y, positions[i].y, 1e-4f) << i;
    EXPECT_EQ(mesh.vertices[i].uv, uvs[i]) << i;
  }
}

}  // namespace
}  // namespace velkora
