// Direction tables, the cell's edge bookkeeping, and the shared look of walls and floors.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "assets/maze_assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"
#include "maze/maze_wall.h"
#include "maze_fixture.h"

using namespace corridors;

namespace {

using D = MazeDirection;

// The grid vector and the side a wall is turned onto are separate rules and cannot be derived from
// each other: East has the vector (-1, 0) but its wall lands at x = +0.5, while North has (0, 1)
// and its wall stays at z = +0.5.
TEST(MazeDirectionsTable, MatchesTheBuildRuleAndTurnsTheNorthWallOntoEachSide) {
  struct Row {
    D d, opposite, clockwise, counterclockwise;
    IntVector2 vector;
    glm::vec3 wallMiddle;  // where (0, 0, 0.5) lands
  };
  const Row rows[] = {
      {D::North, D::South, D::East, D::West, {0, 1}, {0, 0, 0.5f}},
      {D::East, D::West, D::South, D::North, {-1, 0}, {0.5f, 0, 0}},
      {D::South, D::North, D::West, D::East, {0, -1}, {0, 0, -0.5f}},
      {D::West, D::East, D::North, D::South, {1, 0}, {-0.5f, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.d));
    EXPECT_EQ(MazeDirections::GetOpposite(r.d), r.opposite);
    EXPECT_EQ(MazeDirections::GetNextClockwise(r.d), r.clockwise);
    EXPECT_EQ(MazeDirections::GetNextCounterclockwise(r.d), r.counterclockwise);
    EXPECT_EQ(MazeDirections::ToIntVector2(r.d), r.vector);
    // The rotation is judged by where it carries points rather than by its components, because a
    // quaternion and its negative are the same turn. The tolerance absorbs float rounding.
    const glm::quat q = MazeDirections::ToRotation(r.d);
    EXPECT_LT(glm::length(q * glm::vec3(0, 0, 0.5f) - r.wallMiddle), 1e-6f);
    EXPECT_LT(glm::length(q * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 1e-6f) << "about the vertical axis";
  }
  // None is its own opposite and has a zero vector, so stepping by it stays in place.
  EXPECT_EQ(MazeDirections::GetOpposite(D::None), D::None);
  EXPECT_EQ(MazeDirections::ToIntVector2(D::None), IntVector2(0, 0));
}

TEST(MazeDirectionsTable, RandomValueCoversTheFourDirections) {
  eng::Engine::reset();
  std::set<int> seen;
  // If the four directions are equally likely, 200 draws miss one of them with a chance of about 4
  // x 0.75^200, below 1e-24, so a missing direction points to the range and not to luck.
  for (int i = 0; i < 200; ++i) {
    const int d = static_cast<int>(MazeDirections::RandomValue());
    ASSERT_GE(d, 0);
    ASSERT_LT(d, 4);
    seen.insert(d);
  }
  EXPECT_EQ(seen.size(), 4u);
}

// Adds one bare cell to the engine world, so edges can be attached to it by hand without building
// a maze.
class CellEdges : public MazeWorld {
 protected:
  MazeCell* cell = nullptr;
  void SetUp() override {
    // The base set-up must come first: it prepares the engine and the scene this cell is created
    // in.
    MazeWorld::SetUp();
    cell = eng::GameObject::create("Cell")->addComponent<MazeCell>();
  }
  MazeWall* wall() { return eng::GameObject::create("Wall")->addComponent<MazeWall>(); }
};

TEST_F(CellEdges, RandomUninitializedDirectionPicksOnlyEmptySides) {
  // An edge needs no cell on its far side: null is passed for it, and the edge still counts on the
  // near cell.
  wall()->Initialize(cell, nullptr, D::East);
  wall()->Initialize(cell, nullptr, D::West);
  EXPECT_EQ(cell->initializedEdgeCount, 2);
  EXPECT_FALSE(cell->IsFullyInitialized());
  std::set<D> seen;
  // With two sides left, 100 draws are ample to see both, and the exact set comparison also
  // catches a side that is already taken.
  for (int i = 0; i < 100; ++i) seen.insert(cell->RandomUninitializedDirection());
  EXPECT_EQ(seen, (std::set<D>{D::North, D::South}));
}

TEST_F(CellEdges, RandomUninitializedDirectionFailsWhenEverySideHasAnEdge) {
  for (D d : {D::North, D::East, D::South, D::West}) wall()->Initialize(cell, nullptr, d);
  EXPECT_TRUE(cell->IsFullyInitialized());
  // A normal return reaches FAIL, and an exception of another type leaves the test and fails it
  // too, so only the logic_error with this exact text passes.
  try {
    cell->RandomUninitializedDirection();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "MazeCell has no uninitialized directions left.");
  }
}

TEST_F(MazeWorld, WallsAndFloorsDrawFromTheSharedSlotsInFewBatches) {
  // The frame gathers its draw items per camera, so without one there would be no list to count.
  eng::GameObject::create("Camera")->addComponent<eng::Camera>();
  build(2, 1);
  step(2);
  const auto walls = live<MazeWall>();
  ASSERT_FALSE(walls.empty());
  *wallSlot() = wallMaterials()[3];
  *floorSlot() = floorMaterials()[3];
  // The slots were changed after the build, yet the renderers must report the new material: they
  // have to look it up through the shared slot, not keep a copy from build time. Entry 3 is not
  // the one levelMaterialIndex gives for level 1, which is 1.
  for (MazeWall* w : walls) {
    auto* r = w->gameObject()->getComponent<eng::MeshRenderer>();
    ASSERT_EQ(r->mesh, wallMesh());
    ASSERT_EQ(r->currentMaterial(), wallMaterials()[3].get());
  }
  for (MazeCell* c : live<MazeCell>())
    ASSERT_EQ(c->gameObject()->getComponent<eng::MeshRenderer>()->currentMaterial(), floorMaterials()[3].get());

  eng::RenderFrame frame;
  eng::Engine::get().gatherFrame(frame);
  ASSERT_EQ(frame.cameras.size(), 1u);
  // A batch is a distinct pair of mesh and material; the set folds repeats together.
  std::set<std::pair<const eng::Mesh*, const eng::Material*>> batches;
  for (auto& item : frame.cameras[0].items) batches.insert({item.mesh, item.material});
  // Floors, walls, start look, exit look (arch, tile, beacon); the hint markers are hidden.
  EXPECT_EQ(batches.size(), 6u);
  // The maze draws as two meshes from the shared slots: the joined floor and the joined
  // walls; the cells' tiles and the wall objects' renderers are off.
  for (MazeWall* w : walls) EXPECT_FALSE(w->gameObject()->getComponent<eng::MeshRenderer>()->enabled);
  // The renderers checked above still hold a mesh and a material, but switched off they add
  // nothing to the frame. Left on, each tile would be drawn a second time beneath the joined
  // floor.
  for (MazeCell* c : live<MazeCell>()) EXPECT_FALSE(c->gameObject()->getComponent<eng::MeshRenderer>()->enabled);
  std::size_t floors = 0, wallItems = 0;
  for (auto& item : frame.cameras[0].items) {
    // Comparing pointers works because the shared slot now holds this very material object.
    floors += item.material == floorMaterials()[3].get() ? 1 : 0;
    wallItems += item.material == wallMaterials()[3].get() ? 1 : 0;
  }
  EXPECT_EQ(floors, 1u);
  EXPECT_EQ(wallItems, 1u);
  // Two joined surfaces and four marker parts. Six items in six batches also means that no pair of
  // mesh and material is drawn twice.
  EXPECT_EQ(frame.cameras[0].items.size(), 2u + 4u);
}

TEST(MazeAssets, MeshesFaceOutwardAndTheLevelMaterialsDiffer) {
  for (auto mesh : {floorTileMesh(), wallMesh(), startMarkerMesh(), endMarkerMesh(), hintMarkerMesh(),
                    floorSurfaceMesh({{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}})}) {
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const auto& a = mesh->vertices[mesh->indices[i]];
      const auto& b = mesh->vertices[mesh->indices[i + 1]];
      const auto& c = mesh->vertices[mesh->indices[i + 2]];
      // The cross product points to the side from which the corners run counterclockwise, and it
      // must agree with the stored normal. Being strictly greater than zero, the test also rejects
      // triangles without area.
      ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f)
          << "triangle " << i / 3 << " winds against its normal";
    }
  }
  // The wall stands on the north side of its cell, half a unit out.
  float zMin = 1, zMax = -1;
  for (auto& v : wallMesh()->vertices) {
    zMin = std::min(zMin, v.position.z);
    zMax = std::max(zMax, v.position.z);
  }
  // The same (0, 0, 0.5) that the direction table turns onto the other sides; a wall modelled
  // elsewhere would land off its cell's edge after the turn.
  EXPECT_NEAR((zMin + zMax) * 0.5f, 0.5f, 0.01f);

  std::set<const eng::Texture*> textures;
  for (int i = 0; i < 4; ++i) {
    for (auto& m : {floorMaterials()[i], wallMaterials()[i]}) {
      ASSERT_TRUE(m && m->texture);
      EXPECT_EQ(m->texture->width, 256);
      EXPECT_EQ(m->texture->height, 256);
      EXPECT_TRUE(m->texture->mipmaps);
      // Collected by address: four floor and four wall materials must bring eight separate
      // textures.
      textures.insert(m->texture.get());
    }
  }
  EXPECT_EQ(textures.size(), 8u);
  // The three samples fit the remainder of the level number divided by 4: 1 gives 1, 20 gives 0, 7
  // gives 3.
  EXPECT_EQ(levelMaterialIndex(1), 1);
  EXPECT_EQ(levelMaterialIndex(20), 0);
  EXPECT_EQ(levelMaterialIndex(7), 3);
}

// The joined floor must show exactly what the tiles drawn one by one show: every tile's
// top covered once (no gap, no overlap to flicker), nothing beyond, and a side wherever a
// tile has no neighbour.
TEST(MazeAssets, TheJoinedFloorCoversItsTilesOnceWithOnlyTheOuterSides) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> tiles;
    std::size_t topsAtMost;  // rectangles the tops may take
  };
  // Rows run towards smaller z, so the tile at index z * w + x has its centre at (x0 + x, z0 - z).
  auto grid = [](int w, int h, float x0, float z0) {
    std::vector<glm::vec2> t;
    for (int z = 0; z < h; ++z)
      for (int x = 0; x < w; ++x) t.emplace_back(x0 + x, z0 - z);
    return t;
  };
  std::vector<glm::vec2> holed = grid(3, 3, -1.0f, 1.0f);
  // Index 4 is row 1, column 1, the tile at (0, 0). Eight tiles remain, which four rectangles can
  // cover.
  holed.erase(holed.begin() + 4);  // the middle tile
  std::vector<glm::vec2> ell = grid(3, 1, 0.5f, 0.5f);
  ell.emplace_back(0.5f, -0.5f);
  ell.emplace_back(0.5f, -1.5f);
  const Case cases[] = {
      {"one tile", {{0.0f, 0.0f}}, 1},
      {"largest level, half-unit centres", grid(22, 25, -10.5f, -10.5f), 1},
      {"odd width", grid(5, 4, -2.0f, 3.5f), 1},
      {"ring around a hole", holed, 4},
      {"ell", ell, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = floorSurfaceMesh(c.tiles);
    std::vector<std::array<glm::vec3, 3>> tops;
    std::multiset<std::pair<long, long>> sides;  // doubled (x, z) of each side's middle
    // Reads the mesh triangle by triangle and sorts by normal: facing up is a top, the rest are
    // sides. Sides are taken six indices at a time, which relies on each quad's two triangles
    // standing together and starting at a multiple of six. A bottom face would be counted as a
    // side and break the comparison at the end.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const auto& a = mesh->vertices[mesh->indices[i]];
      if (a.normal.y > 0.5f) {
        tops.push_back(
            {a.position, mesh->vertices[mesh->indices[i + 1]].position, mesh->vertices[mesh->indices[i + 2]].position});
      } else if (i % 6 == 0) {  // quads are two triangles: count each side once
        glm::vec3 mid(0);
        for (int k = 0; k < 3; ++k) mid += mesh->vertices[mesh->indices[i + k]].position;
        for (int k = 3; k < 6; ++k) mid += mesh->vertices[mesh->indices[i + k]].position;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int k = 0; k < 6; ++k) {
          lo = glm::min(lo, mesh->vertices[mesh->indices[i + k]].position);
          hi = glm::max(hi, mesh->vertices[mesh->indices[i + k]].position);
        }
        // The sum of the box's two corners is twice its middle, which turns half units into whole
        // numbers. The side at x = 0.5 of a tile centred on (0, 0) gives (1, 0).
        sides.insert({std::lround((lo.x + hi.x)), std::lround((lo.z + hi.z))});
      }
    }
    // A rectangle is two triangles, so the 550 tiles of the largest level must come down to two.
    EXPECT_LE(tops.size(), c.topsAtMost * 2);
    // Counts the triangles that strictly contain a point, whichever way they wind; p.y holds the z
    // coordinate. A point exactly on an edge counts for no triangle, which is why the samples keep
    // clear of edges.
    auto covered = [&](glm::vec2 p) {
      int n = 0;
      for (auto& t : tops) {
        auto side = [&](const glm::vec3& u, const glm::vec3& v) {
          return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x);
        };
        const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
        if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) ++n;
      }
      return n;
    };
    // Tile centres are floats, so a neighbour is found by distance instead of equality.
    auto has = [&](glm::vec2 p) {
      return std::any_of(c.tiles.begin(), c.tiles.end(), [&](glm::vec2 t) { return glm::length(t - p) < 0.01f; });
    };
    std::multiset<std::pair<long, long>> expectedSides;
    const glm::vec2 steps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (glm::vec2 t : c.tiles) {
      // Points spread over the tile, off the diagonals and edges.
      for (glm::vec2 o :
           {glm::vec2(0.13f, 0.31f), glm::vec2(-0.37f, 0.21f), glm::vec2(-0.11f, -0.43f), glm::vec2(0.41f, -0.17f)})
        EXPECT_EQ(covered(t + o), 1) << "tile " << t.x << ", " << t.y;
      for (glm::vec2 s : steps) {
        if (has(t + s)) continue;
        EXPECT_EQ(covered(t + s + glm::vec2(0.13f, 0.31f)), 0) << "beyond " << t.x << ", " << t.y;
        // The middle of a side lies half a step from the centre, doubled to 2 * t + s. Tops may
        // merge over many tiles, but sides are expected one per tile edge.
        expectedSides.insert({std::lround(2 * t.x + s.x), std::lround(2 * t.y + s.y)});
      }
    }
    // Multisets keep repeats, so a side drawn twice fails as surely as a missing one. The ring
    // needs 16: 12 around the outside and 4 around the hole.
    EXPECT_EQ(sides, expectedSides);
  }
}

}  // namespace
