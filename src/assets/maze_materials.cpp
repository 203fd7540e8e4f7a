// Sections: slots and palette refresh | level materials | marker materials
#include "assets/maze_materials.h"

#include <string>

#include "assets/level_textures.h"
#include "assets/look_palette.h"
#include "assets/maze_textures.h"

namespace corridors {

namespace {

using eng::Material;
using eng::Texture;
using glm::vec4;
using namespace maze_look;

// ---------------------------------------------------------------- slots and palette refresh

std::shared_ptr<Material> makeMaterial(const std::string& name, std::shared_ptr<Texture> texture) {
  // The texture is moved because it came by value, which saves touching the reference count again.
  auto m = std::make_shared<Material>();
  m->name = name;
  m->texture = std::move(texture);
  return m;
}

constexpr float kFloorCells = 3.0f;  // cells across one floor texture

// Everything painted or coloured from the palette, brought up to date.
void refreshFromPalette();

// The flag adds the callback once, however many getters come through here. Before the first
// material exists a refresh would find only empty slots, so nothing is lost by registering this
// late.
void registerRefresh() {
  static bool done = false;
  if (!done) onLookPaletteChange(refreshFromPalette);
  done = true;
}

std::array<std::shared_ptr<Material>, kMaterialCount>& floorArray() {
  static std::array<std::shared_ptr<Material>, kMaterialCount> materials;
  return materials;
}
std::array<std::shared_ptr<Material>, kMaterialCount>& wallArray() {
  static std::array<std::shared_ptr<Material>, kMaterialCount> materials;
  return materials;
}

// Runs `make` only while the slot is empty, with the palette of that moment; later calls return
// the same object untouched, so later colour changes must come from refreshFromPalette().
template <class F>
std::shared_ptr<Material> cachedMaterial(std::shared_ptr<Material>& slot, F make) {
  if (!slot) {
    slot = std::make_shared<Material>();
    make(*slot);
    registerRefresh();
  }
  return slot;
}
// This slot and the three below live outside their getters so that refreshFromPalette() can look
// into them without making a material.
std::shared_ptr<Material>& endMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
std::shared_ptr<Material>& exitTileMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
std::shared_ptr<Material>& exitBeaconMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
std::shared_ptr<Material>& hintMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}

// Changes fields inside the existing materials, so whoever holds one sees the new look. An empty
// marker slot is skipped, as its getter reads the palette when it first runs. Textures come from
// the make functions because paintedFloorTexture() and paintedWallTexture() would return the ones
// already kept.
void refreshFromPalette() {
  const LookPalette& p = lookPalette();
  for (int i = 0; i < kMaterialCount; ++i) {
    if (floorArray()[i]) floorArray()[i]->texture = makeFloorTexture(i);
    if (wallArray()[i]) wallArray()[i]->texture = makeWallTexture(i);
  }
  if (auto& m = endMaterialSlot()) m->color = vec4(p.exit, 1);
  if (auto& m = exitTileMaterialSlot()) m->color = vec4(p.exit, 1);
  if (auto& m = exitBeaconMaterialSlot()) m->color = vec4(p.exit, 1);
  if (auto& m = hintMaterialSlot()) m->color = vec4(p.hint, 1);
}

}  // namespace

// ---------------------------------------------------------------- level materials

std::array<std::shared_ptr<Material>, kMaterialCount> floorMaterials() {
  auto& materials = floorArray();
  // The loop fills all four together, so the first entry answers for the whole array.
  if (!materials[0]) {
    for (int i = 0; i < kMaterialCount; ++i) {
      materials[i] = makeMaterial(std::string(levelMaterialName(i)) + " Floor", paintedFloorTexture(i));
      // 1 / 3: a cell one unit wide covers a third of the texture, so one picture spans three
      // cells.
      materials[i]->worldUvScale = 1.0f / kFloorCells;
      materials[i]->queue = kFloorQueue;
    }
    registerRefresh();
  }
  return materials;
}

std::array<std::shared_ptr<Material>, kMaterialCount> wallMaterials() {
  auto& materials = wallArray();
  if (!materials[0]) {
    for (int i = 0; i < kMaterialCount; ++i) {
      materials[i] = makeMaterial(std::string(levelMaterialName(i)) + " Wall", paintedWallTexture(i));
      materials[i]->queue = kWallQueue;
    }
    materials[3]->emissive = glm::vec3(0.04f, 0.05f, 0.07f);  // ice glows faintly
    registerRefresh();
  }
  return materials;
}

// A pointer to a pointer: assigning through it swaps the material for every holder at once. The
// first call goes through floorMaterials(), so it may paint the textures or wait for them.
std::shared_ptr<std::shared_ptr<Material>> floorSlot() {
  static auto slot = std::make_shared<std::shared_ptr<Material>>(floorMaterials()[0]);
  return slot;
}

std::shared_ptr<std::shared_ptr<Material>> wallSlot() {
  static auto slot = std::make_shared<std::shared_ptr<Material>>(wallMaterials()[0]);
  return slot;
}

// ---------------------------------------------------------------- marker materials

std::shared_ptr<Material> startMarkerMaterial() {
  static std::shared_ptr<Material> m;
  if (!m) {
    m = std::make_shared<Material>();
    m->name = "Start Marker";
    m->emissive = glm::vec3(0.05f, 0.12f, 0.07f);
  }
  return m;
}

std::shared_ptr<Material> endMarkerMaterial() {
  return cachedMaterial(endMaterialSlot(), [](Material& m) {
    m.name = "End Marker";
    m.color = vec4(lookPalette().exit, 1);
    m.emissive = glm::vec3(0.15f, 0.11f, 0.02f);
  });
}

std::shared_ptr<Material> exitTileMaterial() {
  return cachedMaterial(exitTileMaterialSlot(), [](Material& m) {
    m.name = "Exit Tile";
    // The tile mesh's frame is the palette's outline colour divided by this exit colour, so mesh
    // and material must follow the palette together.
    m.color = vec4(lookPalette().exit, 1);
    m.unlit = true;
  });
}

std::shared_ptr<Material> exitBeaconMaterial() {
  return cachedMaterial(exitBeaconMaterialSlot(), [](Material& m) {
    m.name = "Exit Beacon";
    // Alpha is 1 here; the fading comes from the mesh's vertex alphas, 0.9 at the foot down to 0
    // at the top.
    m.color = vec4(lookPalette().exit, 1);
    m.unlit = true;
    m.transparent = true;
  });
}

std::shared_ptr<Material> hintMarkerMaterial() {
  return cachedMaterial(hintMaterialSlot(), [](Material& m) {
    m.name = "Hint Marker";
    m.color = vec4(lookPalette().hint, 1);
    m.unlit = true;
    // Over the floor and the walls alike: a wall in front never hides the way.
    m.queue = maze_look::kOverlayQueue;
    // Draw order alone now decides: queue 1 comes after walls and floor, and the chevron mesh
    // lists its outline before the bright shape.
    m.depthTest = false;
  });
}

}  // namespace corridors
