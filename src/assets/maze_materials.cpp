// Sections: slots and palette refresh | level materials | marker materials
#include "assets/maze_materials.h"

#include <string>

#include "assets/level_textures.h"
#include "assets/look_palette.h"
#include "assets/maze_textures.h"
#include "engine/context_slots.h"

namespace corridors {

namespace {

using eng::Material;
using eng::Texture;
using glm::vec4;
using namespace maze_look;

// ---------------------------------------------------------------- slots and palette refresh

std::shared_ptr<Material> makeMaterial(const std::string& name, std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->texture = std::move(texture);
  return m;
}

constexpr float kFloorCells = 3.0f;  // cells across one floor texture

// What this file made in the current context (a fresh one makes them again).
struct MaterialCache {
  // Lives in the cache, so each new context starts at false and registers its own refresh once.
  bool refreshRegistered = false;
  // Each array is filled as a whole, so element 0 being set stands for all four.
  std::array<std::shared_ptr<Material>, kMaterialCount> floors, walls;
  std::shared_ptr<Material> start, end, exitTile, exitBeacon, hint;
  // A pointer to a pointer: renderers hold the outer one, so putting another material into the
  // inner one changes them all at once.
  std::shared_ptr<std::shared_ptr<Material>> floorSlot, wallSlot;
};
MaterialCache& cache() { return eng::contextSlots().get<MaterialCache>(); }

// Everything painted or coloured from the palette, brought up to date.
void refreshFromPalette();

// Called wherever a material that follows the palette is made; the flag keeps a second call from
// adding the callback again, which would repaint the textures twice per change.
void registerRefresh() {
  MaterialCache& c = cache();
  if (!c.refreshRegistered) onLookPaletteChange(refreshFromPalette);
  c.refreshRegistered = true;
}

// The slot is a reference into the cache, so the first call fills the cache itself and later calls
// skip make. Meant for materials that follow the palette, since it also registers the refresh.
template <class F>
std::shared_ptr<Material> cachedMaterial(std::shared_ptr<Material>& slot, F make) {
  if (!slot) {
    slot = std::make_shared<Material>();
    make(*slot);
    registerRefresh();
  }
  return slot;
}

// Changes the materials in place, so whoever holds a pointer sees the new look. Null entries are
// skipped: a marker made later reads the palette then.
void refreshFromPalette() {
  const LookPalette& p = lookPalette();
  MaterialCache& c = cache();
  for (int i = 0; i < kMaterialCount; ++i) {
    // Painted anew, because paintedFloorTexture would hand back the texture it already keeps.
    if (c.floors[i]) c.floors[i]->texture = makeFloorTexture(i);
    if (c.walls[i]) c.walls[i]->texture = makeWallTexture(i);
  }
  if (auto& m = c.end) m->color = vec4(p.exit, 1);
  if (auto& m = c.exitTile) m->color = vec4(p.exit, 1);
  if (auto& m = c.exitBeacon) m->color = vec4(p.exit, 1);
  if (auto& m = c.hint) m->color = vec4(p.hint, 1);
}

}  // namespace

// ---------------------------------------------------------------- level materials

std::array<std::shared_ptr<Material>, kMaterialCount> floorMaterials() {
  // A reference, so the loop fills the cache; the caller gets a copy of the array whose pointers
  // lead to the same materials.
  auto& materials = cache().floors;
  if (!materials[0]) {
    for (int i = 0; i < kMaterialCount; ++i) {
      // May wait here for the background painter, or paint on the spot if this texture is still
      // missing.
      materials[i] = makeMaterial(std::string(levelMaterialName(i)) + " Floor", paintedFloorTexture(i));
      materials[i]->worldUvScale = 1.0f / kFloorCells;
      materials[i]->queue = kFloorQueue;
    }
    registerRefresh();
  }
  return materials;
}

std::array<std::shared_ptr<Material>, kMaterialCount> wallMaterials() {
  auto& materials = cache().walls;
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

std::shared_ptr<std::shared_ptr<Material>> floorSlot() {
  auto& slot = cache().floorSlot;
  // Making the slot makes all four floor materials. It then holds the same object as element 0, so
  // a palette refresh shows through it.
  if (!slot) slot = std::make_shared<std::shared_ptr<Material>>(floorMaterials()[0]);
  return slot;
}

std::shared_ptr<std::shared_ptr<Material>> wallSlot() {
  auto& slot = cache().wallSlot;
  if (!slot) slot = std::make_shared<std::shared_ptr<Material>>(wallMaterials()[0]);
  return slot;
}

// ---------------------------------------------------------------- marker materials

std::shared_ptr<Material> startMarkerMaterial() {
  // Takes no palette colour (the green is in the mesh's vertices), so it bypasses cachedMaterial
  // and registers no refresh.
  auto& m = cache().start;
  if (!m) {
    m = std::make_shared<Material>();
    m->name = "Start Marker";
    m->emissive = glm::vec3(0.05f, 0.12f, 0.07f);
  }
  return m;
}

std::shared_ptr<Material> endMarkerMaterial() {
  return cachedMaterial(cache().end, [](Material& m) {
    m.name = "End Marker";
    m.color = vec4(lookPalette().exit, 1);
    m.emissive = glm::vec3(0.15f, 0.11f, 0.02f);
  });
}

std::shared_ptr<Material> exitTileMaterial() {
  return cachedMaterial(cache().exitTile, [](Material& m) {
    m.name = "Exit Tile";
    // The tile mesh stores its frame as exitOutline divided by exit, so this has to be the exit
    // colour for the frame to come out in the outline colour.
    m.color = vec4(lookPalette().exit, 1);
    m.unlit = true;
  });
}

std::shared_ptr<Material> exitBeaconMaterial() {
  return cachedMaterial(cache().exitBeacon, [](Material& m) {
    m.name = "Exit Beacon";
    m.color = vec4(lookPalette().exit, 1);
    m.unlit = true;
    // The beacon mesh's vertex alpha falls from 0.9 at the foot to 0 at the top, which needs
    // blending to show.
    m.transparent = true;
  });
}

std::shared_ptr<Material> hintMarkerMaterial() {
  return cachedMaterial(cache().hint, [](Material& m) {
    m.name = "Hint Marker";
    m.color = vec4(lookPalette().hint, 1);
    m.unlit = true;
    // Over the floor and the walls alike: a wall in front never hides the way.
    m.queue = maze_look::kOverlayQueue;
    m.depthTest = false;
  });
}

}  // namespace corridors
