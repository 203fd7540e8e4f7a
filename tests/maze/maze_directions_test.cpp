// Direction tables, the cell's edge bookkeeping, and the shared look of walls and floors.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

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
    const glm::quat q = MazeDirections::ToRotation(r.d);
    EXPECT_LT(glm::length(q * glm::vec3(0, 0, 0.5f) - r.wallMiddle), 1e-6f);
    EXPECT_LT(glm::length(q * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 1e-6f) << "about the vertical axis";
  }
  EXPECT_EQ(MazeDirections::GetOpposite(D::None), D::None);
  EXPECT_EQ(MazeDirections::ToIntVector2(D::None), IntVector2(0, 0));
}

TEST(MazeDirectionsTable, RandomValueCoversTheFourDirections) {
  eng::Engine::reset();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int d = static_cast<int>(MazeDirections::RandomValue());
    ASSERT_GE(d, 0);
    ASSERT_LT(d, 4);
    seen.insert(d);
  }
  EXPECT_EQ(seen.size(), 4u);
}

class CellEdges : public MazeWorld {
 protected:
  MazeCell* cell = nullptr;
  void SetUp() override {
    MazeWorld::SetUp();
    cell = eng::GameObject::create("Cell")->addComponent<MazeCell>();
  }
  MazeWall* wall() { return eng::GameObject::create("Wall")->addComponent<MazeWall>(); }
};

TEST_F(CellEdges, RandomUninitializedDirectionPicksOnlyEmptySides) {
  wall()->Initialize(cell, nullptr, D::East);
  wall()->Initialize(cell, nullptr, D::West);
  EXPECT_EQ(cell->initializedEdgeCount, 2);
  EXPECT_FALSE(cell->IsFullyInitialized());
  std::set<D> seen;
  for (int i = 0; i < 100; ++i) seen.insert(cell->RandomUninitializedDirection());
  EXPECT_EQ(seen, (std::set<D>{D::North, D::South}));
}

TEST_F(CellEdges, RandomUninitializedDirectionFailsWhenEverySideHasAnEdge) {
  for (D d : {D::North, D::East, D::South, D::West}) wall()->Initialize(cell, nullptr, d);
  EXPECT_TRUE(cell->IsFullyInitialized());
  try {
    cell->RandomUninitializedDirection();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "MazeCell has no uninitialized directions left.");
  }
}

TEST_F(MazeWorld, WallsAndFloorsDrawFromTheSharedSlotsInFewBatches) {
  eng::GameObject::create("Camera")->addComponent<eng::Camera>();
  build(2, 1);
  step(2);
  const auto walls = live<MazeWall>();
  ASSERT_FALSE(walls.empty());
  const auto saved = *wallSlot();
  *wallSlot() = wallMaterials()[3];
  *floorSlot() = floorMaterials()[3];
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
  std::set<std::pair<const eng::Mesh*, const eng::Material*>> batches;
  for (auto& item : frame.cameras[0].items) batches.insert({item.mesh, item.material});
  // Floors, walls, start look, exit look (arch, tile, beacon); the hint markers are hidden.
  EXPECT_EQ(batches.size(), 6u);
  std::size_t drawnWalls = 0;  // a side with two wall objects draws one of them
  for (MazeWall* w : walls) drawnWalls += w->gameObject()->getComponent<eng::MeshRenderer>()->enabled ? 1 : 0;
  EXPECT_LT(drawnWalls, walls.size() * 2 / 3);
  EXPECT_EQ(frame.cameras[0].items.size(), 550u + drawnWalls + 4u);
  *wallSlot() = saved;
  *floorSlot() = floorMaterials()[0];
}

TEST(MazeAssets, MeshesFaceOutwardAndTheLevelMaterialsDiffer) {
  for (auto mesh : {floorTileMesh(), wallMesh(), startMarkerMesh(), endMarkerMesh(), hintMarkerMesh()}) {
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const auto& a = mesh->vertices[mesh->indices[i]];
      const auto& b = mesh->vertices[mesh->indices[i + 1]];
      const auto& c = mesh->vertices[mesh->indices[i + 2]];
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
  EXPECT_NEAR((zMin + zMax) * 0.5f, 0.5f, 0.01f);

  std::set<const eng::Texture*> textures;
  for (int i = 0; i < 4; ++i) {
    for (auto& m : {floorMaterials()[i], wallMaterials()[i]}) {
      ASSERT_TRUE(m && m->texture);
      EXPECT_EQ(m->texture->width, 256);
      EXPECT_EQ(m->texture->height, 256);
      EXPECT_TRUE(m->texture->mipmaps);
      textures.insert(m->texture.get());
    }
  }
  EXPECT_EQ(textures.size(), 8u);
  EXPECT_EQ(levelMaterialIndex(1), 1);
  EXPECT_EQ(levelMaterialIndex(20), 0);
  EXPECT_EQ(levelMaterialIndex(7), 3);
}

}  // namespace
