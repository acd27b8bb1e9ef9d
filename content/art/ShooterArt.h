#pragma once

#include <memory>

namespace Engine {
class Mesh;
}

namespace Vantora::Content {

struct RockModel;

// shooters.json "art": the sizes of the shooter models, in world units.
struct ShooterArtDef {
    float turretSize = 0;
    float riflemanHeight = 0;
    float bulletLength = 0;
    float bulletWidth = 0;
    float missileLength = 0;
    float arcHeight = 0;
    float floorThickness = 0;
    float floorDepth = 0;

    template <typename V>
    void Fields(V& v) {
        v("turretSize", turretSize, 0.5, 100);
        v("riflemanHeight", riflemanHeight, 0.5, 100);
        v("bulletLength", bulletLength, 0.05, 50);
        v("bulletWidth", bulletWidth, 0.01, 10);
        v("missileLength", missileLength, 0.1, 50);
        v("arcHeight", arcHeight, 1, 500);
        v("floorThickness", floorThickness, 0.05, 50);
        v("floorDepth", floorDepth, 0.5, 500);
    }
};

// The turret's fixed part standing on its rock: a squat pedestal with a collar.
std::shared_ptr<Engine::Mesh> TurretPedestalMesh(const ShooterArtDef& art);
// The head that turns to the player, facing +z, with a glowing eye slit.
std::shared_ptr<Engine::Mesh> TurretHeadMesh(const ShooterArtDef& art);
// A twin gun barrel along +z from the origin, and a boxy missile pod beside it.
std::shared_ptr<Engine::Mesh> TurretBarrelMesh(const ShooterArtDef& art);
std::shared_ptr<Engine::Mesh> MissilePodMesh(const ShooterArtDef& art);
// A rifleman standing on the origin facing +z, arms forward; and the rifle he holds, along +z.
std::shared_ptr<Engine::Mesh> RiflemanMesh(const ShooterArtDef& art);
std::shared_ptr<Engine::Mesh> RifleMesh(const ShooterArtDef& art);
// A slab one unit wide (it is stretched from arc to arc), its top at the origin.
std::shared_ptr<Engine::Mesh> PlatformFloorMesh(const ShooterArtDef& art);
// An arch facing the flight, standing from `drop` below the origin up to the arc height.
std::shared_ptr<Engine::Mesh> PlatformArcMesh(const ShooterArtDef& art, float drop);
// A bright streak along +z; a missile along +z with its nose forward and four fins.
std::shared_ptr<Engine::Mesh> BulletMesh(const ShooterArtDef& art);
std::shared_ptr<Engine::Mesh> MissileMesh(const ShooterArtDef& art);

}  // namespace Vantora::Content
