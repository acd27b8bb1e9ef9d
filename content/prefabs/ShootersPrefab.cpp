/*
 * Builds the two shooting structures, the turret on its rock and the platform with its riflemen,
 * from shooters.json. ReadShooterAssets has to run first: it gathers the meshes, materials and
 * component prototypes into one ShooterAssets, and both builders take that shared block. Each gun
 * is put together the same way, by copying a Riffle prototype, hanging a muzzle in front of it and
 * placing a bullet pool on that muzzle. The pool templates and the rifleman template hold the
 * assets by shared pointer, so the block lives as long as a pool may still make copies. Sizes
 * inside the models are fractions of the art's turretSize and riflemanHeight, so parts stay in
 * proportion when the art is resized.
 */
#include <memory>
#include <string>

#include "content/FieldCopy.h"
#include "content/Library.h"
#include "content/Records.h"
#include "content/art/RockArt.h"
#include "content/art/ShooterArt.h"
#include "content/prefabs/StructureKinds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/structures/CollisionDetect.h"
#include "game/structures/Enemy.h"
#include "game/structures/EnemySpawner.h"
#include "game/structures/MeshRendererController.h"
#include "game/structures/Missile.h"
#include "game/structures/Riffle.h"
#include "game/structures/Turret.h"

namespace Vantora::Content {

namespace {

constexpr const char* kFile = "shooters.json";
// Bullets and missiles both carry this one tag, so code that looks at the tag treats them alike.
constexpr const char* kBulletTag = "Bullet";

// shooters.json "bullet": the trigger a bullet flies as, and the halo that makes it readable at speed.
struct BulletModel {
    ColliderPrototype trigger;
    Engine::Color glow;
    // The side length of the square halo in world units before any scaling. The default of 0 lies
    // below the allowed minimum of 0.01, so the record has to supply a real size.
    float glowSize = 0;

    template <typename V>
    void Fields(V& v) {
        v("trigger", trigger);
        v("glow", glow);
        v("glowSize", glowSize, 0.01, 100);
    }
};

// shooters.json "turret.model": the turret's colliders and how many bullets each barrel makes ahead.
struct TurretModel {
    ColliderPrototype rockCollider, gunCollider;
    // Starting sizes of the two muzzle pools, the barrel's and the launcher's. Zero is allowed and
    // means the pool begins with nothing made ahead.
    int32_t bullets = 0, missiles = 0;

    template <typename V>
    void Fields(V& v) {
        v("rockCollider", rockCollider);
        v("gunCollider", gunCollider);
        v("bullets", bullets, 0, 100);
        v("missiles", missiles, 0, 100);
    }
};

// shooters.json "enemySpawner.model".
struct PlatformModel {
    ColliderPrototype arcCollider, floorCollider;
    // How far the floor lies below the spawner's origin, as a positive number. It is negated where
    // it is used as a height, so 12 puts the floor at y = -12, and the same value shapes the arc
    // mesh.
    float floorDrop = 0;

    template <typename V>
    void Fields(V& v) {
        v("arcCollider", arcCollider);
        v("floorCollider", floorCollider);
        v("floorDrop", floorDrop, 0, 500);
    }
};

// shooters.json "rifleman.model".
struct RiflemanModel {
    ColliderPrototype collider;
    // Counted per rifleman, not per platform: every rifleman has a rifle with a pool of its own,
    // so 5 riflemen with 4 bullets each make 20 ahead.
    int32_t bullets = 0;

    template <typename V>
    void Fields(V& v) {
        v("collider", collider);
        v("bullets", bullets, 0, 100);
    }
};

}  // namespace

// Read once per structure pool and shared by every copy, so each part draws in one batch.
struct ShooterAssets {
    ShooterArtDef art;
    std::shared_ptr<Engine::Material> body, bullet;
    std::shared_ptr<Engine::Mesh> rock, pedestal, head, barrel, pod, riflemanMesh, rifle, floor, arc,
        bulletMesh, missileMesh;
    TurretModel turret;
    PlatformModel platform;
    RiflemanModel rifleman;
    BulletModel bulletModel;
    ColliderPrototype missileTrigger;
    std::shared_ptr<Engine::Material> glow;
    std::shared_ptr<Engine::Mesh> glowMesh;
    // Prototypes that belong to no game object. AddRiffle copies their fields into a real
    // component, so changing one here affects only the guns built afterwards.
    Riffle mainRiffle, supportRiffle, riflemanRiffle;
    // Holds the plain settings of a missile. The references to the relay and the trail differ for
    // each copy and are filled in by BuildBullet.
    Missile missile;
    ParticleEffect trail;
    int obstacleLayer = 0;
};

namespace {

// Pooled bullets: tagged for the player's collider, a long trigger along the flight, a free body
// without gravity, and the relay the riffle listens to.
Engine::GameObject* BuildBullet(ShooterAssets& a, bool missile, Engine::Transform* parent) {
    auto* go = Child(missile ? "Missile" : "Bullet", parent);
    go->setTag(kBulletTag);
    (missile ? a.missileTrigger : a.bulletModel.trigger).AddTo(go, true);
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->setUseGravity(false);
    body->setDrag(0);
    // Bullets and missiles both get the relay. It is kept in a variable because a missile must
    // also be given a reference to its own relay further down.
    auto* relay = go->AddComponent<CollisionDetect>();
    AddModel(go, missile ? a.missileMesh : a.bulletMesh, a.bullet);
    if (!missile) {
        // A soft halo facing the way it flies, towards the player; its own colour, after the body's.
        auto* glow = AddModel(Child("Glow", go->transform()), a.glowMesh, a.glow);
        // Half a turn about y points the quad's front at local -z, against the direction of
        // flight.
        glow->transform()->setLocalEulerAngles({0, 180, 0});
        // The colour is set through a property block on this renderer, so the glow material itself
        // stays unchanged and can go on being shared.
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", a.bulletModel.glow);
        glow->SetPropertyBlock(block);
    }
    if (missile) {
        auto* component = go->AddComponent<Missile>();
        // The prototype is copied first and the two references are set afterwards, so each missile
        // ends up with its own relay and a trail built under its own object.
        CopyFields(a.missile, *component);
        component->_collisionDetect.Reset(relay);
        component->_trail.Reset(a.trail.Build(go->transform()));
    }
    return go;
}

// A pool of bullets on `muzzle`, which is where they start.
void AddBulletPool(const std::shared_ptr<ShooterAssets>& assets, bool missile, int32_t count,
                   Engine::GameObject* muzzle, Riffle& riffle) {
    auto* pool = muzzle->AddComponent<AppCore::Pool>();
    // The template captures the shared pointer by value. The pool may ask for another bullet long
    // after this function has returned, and the assets must still be there then.
    pool->setTemplate(Engine::Prefab(
        missile ? "Missile" : "Bullet",
        [assets, missile](Engine::Transform* at) { return BuildBullet(*assets, missile, at); }));
    pool->setInitialCount(count);
    // Without this link the riffle would have no pool to take its bullets from.
    riffle._bulletsPool.Reset(pool);
}

// Makes a working gun out of `go` and returns it, so that the caller can append the renderers of
// the gun's model. `muzzleZ` is measured along the local z axis of `go`. The prototype has to be
// copied before the pool is added, because the copied _bulletType decides whether the pool makes
// bullets or missiles.
Riffle* AddRiffle(const std::shared_ptr<ShooterAssets>& assets, Riffle& prototype, int32_t bullets,
                  Engine::GameObject* go, float muzzleZ) {
    auto* riffle = go->AddComponent<Riffle>();
    CopyFields(prototype, *riffle);
    auto* muzzle = Child("Muzzle", go->transform());
    muzzle->transform()->setLocalPosition({0, 0, muzzleZ});
    AddBulletPool(assets, riffle->_bulletType == BulletType::Missile, bullets, muzzle, *riffle);
    return riffle;
}

// One rifleman of a platform's pool: its body turns on a pivot, the rifle in its hands.
Engine::GameObject* BuildRifleman(const std::shared_ptr<ShooterAssets>& assets, Engine::Transform* parent) {
    BuildHold hold;
    ShooterAssets& a = *assets;
    auto* go = Child("Rifleman", parent, a.obstacleLayer);
    a.rifleman.collider.AddTo(go, false);
    auto* enemy = go->AddComponent<Enemy>();
    // The collider sits on the root and the model on this pivot, so turning the body to aim leaves
    // the collider as it is.
    auto* pivot = Child("Body", go->transform(), a.obstacleLayer);
    enemy->_animator.Reset(pivot->transform());
    enemy->_skinnedMeshRenderer.Reset(AddModel(pivot, a.riflemanMesh, a.body));
    // With a height of 2 the rifle sits at (0.1, 1.2, 0.56) on the pivot and its muzzle 0.84
    // further along the rifle's z, which is 1.4 in front of the pivot.
    float h = a.art.riflemanHeight;
    // The rifle hangs from the pivot, not from the root, so it turns with the body and keeps
    // pointing where the rifleman faces.
    auto* rifle = Child("Rifle", pivot->transform(), a.obstacleLayer);
    rifle->transform()->setLocalPosition({0.05f * h, 0.6f * h, 0.28f * h});
    Riffle* riffle = AddRiffle(assets, a.riflemanRiffle, a.rifleman.bullets, rifle, 0.42f * h);
    riffle->_meshRenderers.emplace_back(AddModel(rifle, a.rifle, a.body));
    enemy->_riffle.Reset(riffle);
    return go;
}

}  // namespace

// The order of the reads matters. The art record comes before the meshes shaped from it, the
// platform model before the arc mesh that needs its floorDrop, and the bullet record before the
// halo quad that needs its glowSize. Read too early, each of these would still hold its default of
// zero.
std::shared_ptr<ShooterAssets> ReadShooterAssets(const Library& library) {
    const DataNode& file = library.File(kFile);
    auto a = std::make_shared<ShooterAssets>();
    library.Read(file.Field("art"), a->art);
    DataNode materials = file.Field("materials");
    a->body = NeedMaterial(library, materials, "body");
    a->bullet = NeedMaterial(library, materials, "bullet");
    a->glow = NeedMaterial(library, materials, "glow");

    // The rock is described by a record of its own and not by the art record, so it is read
    // separately and only used to make the mesh.
    RockModel rock;
    library.Read(file.Field("turretRock"), rock);
    a->rock = RockMesh(rock, 0);
    a->rock->setName("TurretRock");
    a->pedestal = TurretPedestalMesh(a->art);
    a->head = TurretHeadMesh(a->art);
    a->barrel = TurretBarrelMesh(a->art);
    a->pod = MissilePodMesh(a->art);
    a->riflemanMesh = RiflemanMesh(a->art);
    a->rifle = RifleMesh(a->art);
    a->floor = PlatformFloorMesh(a->art);

    DataNode turret = file.Field("turret");
    library.Read(turret.Field("model"), a->turret);
    library.Read(turret.Field("mainRiffle"), a->mainRiffle);
    library.Read(turret.Field("supportRiffle"), a->supportRiffle);
    library.Read(file.Field("enemySpawner").Field("model"), a->platform);
    a->arc = PlatformArcMesh(a->art, a->platform.floorDrop);
    DataNode rifleman = file.Field("rifleman");
    library.Read(rifleman.Field("model"), a->rifleman);
    library.Read(rifleman.Field("riffle"), a->riflemanRiffle);

    library.Read(file.Field("bullet"), a->bulletModel);
    a->glowMesh = Engine::MeshBuilder::Quad({a->bulletModel.glowSize, a->bulletModel.glowSize});
    a->glowMesh->setName("BulletGlow");
    DataNode missile = file.Field("missile");
    library.Read(missile.Field("trigger"), a->missileTrigger);
    library.Read(missile.Field("component"), a->missile);
    library.Read(missile.Field("trail"), a->trail);
    a->bulletMesh = BulletMesh(a->art);
    a->missileMesh = MissileMesh(a->art);
    a->obstacleLayer = LayerNamed("Obstacle");
    return a;
}

// "Turrets": the gun on its rock; its head turns, the barrel and the missile pod fire from it.
Engine::GameObject* BuildTurrets(const Library& library, const std::shared_ptr<ShooterAssets>& assets,
                                 Engine::Transform* parent) {
    BuildHold hold;
    ShooterAssets& a = *assets;
    const int layer = a.obstacleLayer;
    // With a turretSize of 10 the rock sits at y = -1, the head at y = 7.2 on the gun, and the
    // barrel's muzzle 9.5 ahead of the barrel.
    float s = a.art.turretSize;
    auto* go = Child("Turrets", parent, layer);
    auto* turret = go->AddComponent<Turret>();

    auto* rock = Child("Rock", go->transform(), layer);
    rock->transform()->setLocalPosition({0, -0.1f * s, 0});
    a.turret.rockCollider.AddTo(rock, false);
    // The rock's renderer goes to a controller of its own, while the gun's parts go into the
    // turret's list. The two can therefore be shown or coloured apart from each other.
    auto* rockView = rock->AddComponent<MeshRendererController>();
    rockView->_meshRenderers.emplace_back(AddModel(rock, a.rock, a.body));

    auto* gun = Child("Gun", go->transform(), layer);
    a.turret.gunCollider.AddTo(gun, false);
    turret->_meshRenderers.emplace_back(AddModel(gun, a.pedestal, a.body));
    auto* head = Child("Head", gun->transform(), layer);
    head->transform()->setLocalPosition({0, 0.72f * s, 0});
    turret->_meshRenderers.emplace_back(AddModel(head, a.head, a.body));

    // Barrel and launcher are children of the head, so both guns follow when the head turns.
    auto* barrel = Child("Barrel", head->transform(), layer);
    barrel->transform()->setLocalPosition({0, -0.05f * s, 0.3f * s});
    Riffle* main = AddRiffle(assets, a.mainRiffle, a.turret.bullets, barrel, 0.95f * s);
    main->_meshRenderers.emplace_back(AddModel(barrel, a.barrel, a.body));

    auto* launcher = Child("Launcher", head->transform(), layer);
    launcher->transform()->setLocalPosition({0.55f * s, 0.1f * s, 0.05f * s});
    // The second gun takes its bullet type from its own prototype, so the launcher's pool is
    // filled by the support record and not by anything chosen here.
    Riffle* support = AddRiffle(assets, a.supportRiffle, a.turret.missiles, launcher, 0.7f * s);
    support->_meshRenderers.emplace_back(AddModel(launcher, a.pod, a.body));

    // The rock and the gun are its own: the clearing check leaves them be.
    turret->_ignoredObjects.emplace_back(rock);
    turret->_ignoredObjects.emplace_back(gun);
    library.Read(library.File(kFile).Field("turret").Field("component"), *turret, go);
    return go;
}

// "Enemy": the platform from arc to arc with its row of riflemen.
Engine::GameObject* BuildEnemySpawner(const Library& library, const std::shared_ptr<ShooterAssets>& assets,
                                      Engine::Transform* parent) {
    BuildHold hold;
    ShooterAssets& a = *assets;
    const int layer = a.obstacleLayer;
    const DataNode node = library.File(kFile).Field("enemySpawner");
    auto* go = Child("Enemy", parent, layer);
    auto* spawner = go->AddComponent<EnemySpawner>();

    auto* floor = Child("Floor", go->transform(), layer);
    floor->transform()->setLocalPosition({0, -a.platform.floorDrop, 0});
    a.platform.floorCollider.AddTo(floor, false);
    AddModel(floor, a.floor, a.body);
    // Both arcs use the same mesh and collider record and differ here only in name. Like the floor
    // below, they go on the spawner's ignore list.
    for (const char* name : {"LeftArc", "RightArc"}) {
        auto* arc = Child(name, go->transform(), layer);
        a.platform.arcCollider.AddTo(arc, false);
        AddModel(arc, a.arc, a.body);
        spawner->_ignoredObjects.emplace_back(arc);
    }
    spawner->_ignoredObjects.emplace_back(floor);

    // Although `shared` is a reference, capturing it by value copies the shared pointer itself, so
    // the rifleman template keeps the assets alive.
    const std::shared_ptr<ShooterAssets>& shared = assets;
    AppCore::Pool* pool = ChildPool(
        library, node.Field("enemiesPool"),
        Engine::Prefab("Rifleman", [shared](Engine::Transform* at) { return BuildRifleman(shared, at); }),
        "Enemies", go->transform(), layer);
    // The pool is lowered by the same distance as the floor, so riflemen placed at the pool's
    // height zero are level with it.
    pool->transform()->setLocalPosition({0, -a.platform.floorDrop, 0});
    library.Read(node.Field("component"), *spawner, go);
    return go;
}

}  // namespace Vantora::Content
