/*
 * Builds the jointed character template from one table of twelve parts. BuildTobble passes over
 * Layout three times: to make bodies, colliders and part data, to hinge parts to their parents,
 * and to give each a rig target and a muscle. Arrays indexed by part type carry the results from
 * one pass to the next. The face and the body effects are added after the passes they draw on, and
 * the sorting layer is assigned last so that it reaches renderers added by the other builders.
 * Register enters this template and then those of the face, damage and body effects.
 */
#include "content/Builders/Character/CharacterContent.h"
#include "content/Builders/Character/BodyEffectsContent.h"
#include "content/Builders/Character/FaceContent.h"

#include <array>
#include <string>

#include "content/Builders/Damage/DamageContent.h"
#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/DamageReceiver/TobbleDamageReceivers/TobbleDamageReceiver.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleEat.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePuppetDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleReturnTorque.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

namespace Content {

namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using namespace Game::TobbleModule::Components;

// Selects the collider: Circle gives a CircleCollider2D, and Capsule gives a BoxCollider2D of the
// part's length and thickness.
enum class Shape { Capsule, Circle };

// One physical part as the template lays it out in design units (WorldScale): its place in the root's
// frame with the feet on y = 0 (the part's local x runs along the limb), its collider, mass and
// rotational inertia, its parent and its hinge (own anchor in the part's frame, limits about the
// authored pose). The builder multiplies lengths by WorldScale::Length and inertias by
// WorldScale::Rotational.
struct PartLayout {
    TobbleBodyPartsEnum type;
    // The Body names itself as its parent; the hinge pass skips it, so it stays the free root of
    // the joint tree.
    TobbleBodyPartsEnum parent;
    float x, y, rotation;
    Shape shape;
    // For a Circle the length is the diameter and the thickness does not affect the collider.
    float length, thickness;
    const char* sprite;
    float mass, inertia;
    // Marks the joint with the parent. The ropes are hung at this same point, so moving it moves
    // both.
    float anchorX, anchorY;
    float lower, upper;
};

// Masses (kg) and inertias (kg m^2, design units) chosen so that the default return torque (30000 in
// degree units, 523.6 N m per radian of error, both times WorldScale::Rotational once built) holds the
// standing body: 34 kg in all, centre of mass about 1 design unit up, so gravity's pull is about
// 330 N m per radian against several parts' 523.6 each. The inertias keep the explicit torque spring
// stable at the 0.02 s step (dt^2 k / I well below 4) for the small parts; the scale leaves that ratio.
constexpr float BodyY = 1.2f;
// Each type has to appear exactly once, since later passes look bodies up by type and expect them
// to exist. Row order matters merely for the order of the component lists. Joints have to meet at
// rest: the left thigh's anchor lies at y = 0.6 + 0.2 = 0.8, the Body's lower end at 1.2 - 0.4 =
// 0.8. Lengths and thicknesses are repeated in Sizes in BodyEffectsContent.cpp.
constexpr std::array<PartLayout, 12> Layout{{
    {TobbleBodyPartsEnum::Body, TobbleBodyPartsEnum::Body, 0.0f, 1.2f, 90.0f, Shape::Capsule, 0.8f, 0.5f,
     "Body", 10.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {TobbleBodyPartsEnum::Head, TobbleBodyPartsEnum::Body, 0.0f, 1.88f, 90.0f, Shape::Circle, 0.54f, 0.54f,
     "Head", 4.0f, 0.4f, -0.27f, 0.0f, -30.0f, 30.0f},
    {TobbleBodyPartsEnum::LeftShoulder, TobbleBodyPartsEnum::Body, -0.34f, 1.38f, -90.0f, Shape::Capsule,
     0.35f, 0.13f, "Arm", 1.5f, 0.3f, -0.175f, 0.0f, -150.0f, 150.0f},
    {TobbleBodyPartsEnum::LeftForearm, TobbleBodyPartsEnum::LeftShoulder, -0.34f, 1.03f, -90.0f,
     Shape::Capsule, 0.35f, 0.13f, "Arm", 1.5f, 0.3f, -0.175f, 0.0f, -130.0f, 130.0f},
    {TobbleBodyPartsEnum::RightShoulder, TobbleBodyPartsEnum::Body, 0.34f, 1.38f, -90.0f, Shape::Capsule,
     0.35f, 0.13f, "Arm", 1.5f, 0.3f, -0.175f, 0.0f, -150.0f, 150.0f},
    {TobbleBodyPartsEnum::RightForearm, TobbleBodyPartsEnum::RightShoulder, 0.34f, 1.03f, -90.0f,
     Shape::Capsule, 0.35f, 0.13f, "Arm", 1.5f, 0.3f, -0.175f, 0.0f, -130.0f, 130.0f},
    {TobbleBodyPartsEnum::LeftThigh, TobbleBodyPartsEnum::Body, -0.15f, 0.6f, -90.0f, Shape::Capsule, 0.4f,
     0.18f, "Thigh", 3.0f, 0.4f, -0.2f, 0.0f, -90.0f, 90.0f},
    {TobbleBodyPartsEnum::LeftShin, TobbleBodyPartsEnum::LeftThigh, -0.15f, 0.24f, -90.0f, Shape::Capsule,
     0.32f, 0.15f, "Shin", 2.5f, 0.4f, -0.16f, 0.0f, -120.0f, 120.0f},
    {TobbleBodyPartsEnum::LeftFoot, TobbleBodyPartsEnum::LeftShin, -0.11f, 0.04f, 0.0f, Shape::Capsule, 0.22f,
     0.08f, "Foot", 1.5f, 0.3f, -0.04f, 0.04f, -30.0f, 30.0f},
    {TobbleBodyPartsEnum::RightThigh, TobbleBodyPartsEnum::Body, 0.15f, 0.6f, -90.0f, Shape::Capsule, 0.4f,
     0.18f, "Thigh", 3.0f, 0.4f, -0.2f, 0.0f, -90.0f, 90.0f},
    {TobbleBodyPartsEnum::RightShin, TobbleBodyPartsEnum::RightThigh, 0.15f, 0.24f, -90.0f, Shape::Capsule,
     0.32f, 0.15f, "Shin", 2.5f, 0.4f, -0.16f, 0.0f, -120.0f, 120.0f},
    {TobbleBodyPartsEnum::RightFoot, TobbleBodyPartsEnum::RightShin, 0.19f, 0.04f, 0.0f, Shape::Capsule,
     0.22f, 0.08f, "Foot", 1.5f, 0.3f, -0.04f, 0.04f, -30.0f, 30.0f},
}};

constexpr float L = Common::Physics2D::WorldScale::Length;

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Sprites/Character/" + name);
}

// A child at (x, y) design units in its parent's frame.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, float x, float y,
                          float rotation = 0.0f) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    child->GetTransform().SetLocalPosition(engine::Vector3(x * L, y * L, 0.0f));
    child->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, rotation));
    return child;
}

// Leaves the sorting layer unset; BuildTobble assigns it to the whole character at its end. The
// order given here ranks the drawing within that layer.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, const std::string& sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(LoadSprite(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// Joins a part to its parent at the part's own anchor. With limited false the angle range of the
// layout is ignored and the hinge turns freely.
engine::HingeJoint2D* AddHinge(engine::GameObject& object, engine::Rigidbody2D* connected,
                               const PartLayout& part, bool limited) {
    auto* hinge = object.AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(connected);
    hinge->SetAnchor(engine::Vector2(part.anchorX * L, part.anchorY * L));
    // The anchor on the parent is worked out from where the two bodies stand, so hinges have to be
    // added while the parts are still in their authored pose.
    hinge->SetAutoConfigureConnectedAnchor(true);
    if (limited) {
        hinge->SetLimits({part.lower, part.upper});
        hinge->SetUseLimits(true);
    }
    return hinge;
}

void BuildFace(engine::GameObject& head, TobbleSkeletonPartDataComponent& headData,
               TobbleDataComponent& root) {
    // Head-local frame: x runs up the head, y points to the character's left.
    engine::GameObject* rig = Child(head, "FaceRig", 0.0f, 0.0f, -90.0f);
    // The rig is turned by -90 degrees to cancel the Head's own 90, so the face rig stands upright
    // in the character's frame.
    auto* player = rig->AddComponent<engine::skeletal::SkeletonAnimation>();
    player->SetSkeletonDataAsset(
        engine::Resources::Load<engine::skeletal::SkeletonData>("Rigs/Character/FaceRig"));
    player->SetStartingAnimation("calm_1");
    // Switched off once configured, so the calm_1 animation is prepared but the rig is not active
    // in the template.
    rig->SetActive(false);

    // Turned like the rig, so below it x runs sideways and y up: the left eye at x = -0.09 is on
    // the same side as the left limbs in Layout.
    engine::GameObject* face = Child(head, "Face", 0.0f, 0.0f, -90.0f);
    AddSprite(*Child(*face, "LeftEye", -0.09f, 0.05f), "Eye", 12);
    AddSprite(*Child(*face, "RightEye", 0.09f, 0.05f), "Eye", 12);
    engine::GameObject* mouth = Child(*face, "Mouth", 0.0f, -0.1f);
    auto* mouthRenderer = AddSprite(*mouth, "Mouth", 12);
    // Not turned, unlike the rig and the face, so things placed under Marks use the Head's own
    // frame.
    engine::GameObject* marks = Child(head, "Marks", 0.0f, 0.0f);
    // Registers the three child roots with the Head's part data, since they hang beside its main
    // drawing and are not reached through partSpriteRenderer.
    headData.additionalRoots = {engine::Ref<engine::Transform>(&rig->GetTransform()),
                                engine::Ref<engine::Transform>(&face->GetTransform()),
                                engine::Ref<engine::Transform>(&marks->GetTransform())};

    // The face data sits on the character's root, although the mouth and both audio sources it
    // refers to are on the Head.
    auto* faceData = root.GetGameObject().AddComponent<TobbleFaceDataComponent>();
    faceData->tobbleMouth = &mouth->GetTransform();
    faceData->mouth = mouthRenderer;
    // Speech and sleep get separate sources, so setting the clip or stopping one does not disturb
    // the other.
    faceData->speechAudioSource = head.AddComponent<engine::AudioSource>();
    faceData->sleepAudioSource = head.AddComponent<engine::AudioSource>();
    // Comes after the mouth and the audio sources have been stored, so FaceContent receives face
    // data with those fields filled.
    FaceContent::Build(root.GetGameObject(), *mouth, *mouthRenderer, *faceData);
    head.AddComponent<Game::TobbleModule::Components::TobbleEat>()->mouthPosition = &mouth->GetTransform();
    root.tobbleFaceDataComponent = faceData;
}

void BuildTobble(engine::GameObject& root) {
    // Dormant until the spawn activates its copy, when the character already exists.
    root.SetActive(false);
    const int tobbleLayer = engine::LayerMask::NameToLayer("Tobble");
    auto* data = root.AddComponent<TobbleDataComponent>();
    data->groundLayer = engine::LayerMask::NameToLayer("Ground");

    // Skeleton stands at the Body's height, so each part's y is lowered by BodyY to stay where
    // Layout puts it: the Head goes to 1.88 - 1.2 = 0.68 and the Body to 0.
    engine::GameObject* skeleton = Child(root, "Skeleton", 0.0f, BodyY);
    // Indexed by part type, not by row. They let the later passes find a parent or a part's data
    // whatever the order of the rows.
    std::array<engine::Rigidbody2D*, 12> bodies{};
    std::array<TobbleSkeletonPartDataComponent*, 12> partData{};
    std::vector<engine::Ref<TobbleSkeletonPartDataComponent>> allData;
    std::vector<engine::Ref<TobbleDraggablePart>> handles;

    for (const PartLayout& part : Layout) {
        const auto index = static_cast<std::size_t>(part.type);
        engine::GameObject* object =
            Child(*skeleton, Game::TobbleModule::PartName(part.type), part.x, part.y - BodyY, part.rotation);
        object->SetLayer(tobbleLayer);
        // The Head draws its skin on a child of its own, which helium swells without scaling the part.
        engine::GameObject* skin =
            part.type == TobbleBodyPartsEnum::Head ? Child(*object, "Skin", 0.0f, 0.0f) : object;
        // The Head is drawn one above the other parts, at 11, which leaves 12 for the face and 13
        // for the ropes.
        auto* renderer = AddSprite(*skin, part.sprite, part.type == TobbleBodyPartsEnum::Head ? 11 : 10);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetMass(part.mass);
        // Sets the inertia from the layout instead of leaving it to follow from the collider's
        // shape, as the balance described above Layout depends on these values.
        body->SetInertia(part.inertia * Common::Physics2D::WorldScale::Rotational);
        body->SetAngularDrag(2.0f);
        engine::Collider2D* collider = nullptr;
        if (part.shape == Shape::Circle) {
            auto* circle = object->AddComponent<engine::CircleCollider2D>();
            // The length is a diameter, so the Head's 0.54 gives a radius of 0.27 design units.
            circle->SetRadius(part.length * 0.5f * L);
            collider = circle;
        } else {
            auto* box = object->AddComponent<engine::BoxCollider2D>();
            box->SetSize(engine::Vector2(part.length * L, part.thickness * L));
            collider = box;
        }
        bodies[index] = body;
        auto* torque = object->AddComponent<TobbleReturnTorque>();
        // The spring rests at the authored angle, so a part standing as laid out feels no return
        // torque.
        torque->TargetAngle = part.rotation;
        // Multiplies the component's default by the same factor as the inertia, which keeps the
        // ratio of torque to inertia, and with it the stability, independent of the world scale.
        torque->Torque *= Common::Physics2D::WorldScale::Rotational;

        auto* info = object->AddComponent<TobbleSkeletonPartDataComponent>();
        info->partType = part.type;
        object->AddComponent<Game::DamageReceiver::TobbleDamageReceivers::TobbleDamageReceiver>();
        info->rigidbody2D = body;
        info->collider2D = collider;
        info->returnTorque = torque;
        info->partSpriteRenderer = renderer;
        info->damageData = TobbleDamageData{100.0f, 10.0f};
        partData[index] = info;
        allData.emplace_back(info);

        // Every part gets a drag handle, limited to stay above the floor; the handles are
        // collected for the character's data below.
        auto* handle = object->AddComponent<TobbleDraggablePart>();
        handle->PartType = part.type;
        handle->clampYAboveFloor = true;
        handles.emplace_back(handle);
    }

    // Hinges once every body exists: the skeleton hinge with its limits, one stabilising hinge without.
    for (const PartLayout& part : Layout) {
        if (part.type == TobbleBodyPartsEnum::Body) {
            continue;
        }
        // A second pass is needed because a hinge refers to the parent's body, and a row may come
        // before that of its parent.
        const auto index = static_cast<std::size_t>(part.type);
        engine::GameObject& object = bodies[index]->GetGameObject();
        engine::Rigidbody2D* parent = bodies[static_cast<std::size_t>(part.parent)];
        // The limited hinge is the skeleton joint that the part's muscle also uses. The second one
        // shares the anchor but has no limits, and is kept in its own list so that the two can be
        // handled separately.
        partData[index]->skeletonJoint = AddHinge(object, parent, part, true);
        partData[index]->stabilizeJoints = {
            engine::Ref<engine::HingeJoint2D>(AddHinge(object, parent, part, false))};
        engine::GameObject* rope = Child(object, "Rope", part.anchorX, part.anchorY);
        AddSprite(*rope, "Rope", 13);
        engine::GameObject* cutRope = Child(object, "CutRope", part.anchorX, part.anchorY);
        AddSprite(*cutRope, "CutRope", 13);
        // Whole and cut rope hang at the same anchor, and just the whole one shows at first. Both
        // are recorded in the part data, so that they can be exchanged when the joint goes.
        cutRope->SetActive(false);
        partData[index]->ropeObject = &rope->GetTransform();
        partData[index]->cutedRopeObject = &cutRope->GetTransform();
    }
    // Assigned after the passes that fill the lists; entries added to the local lists later would
    // not reach the character's data.
    data->skeletonPartDataComponents = allData;
    data->draggableParts = handles;

    // Needs the Head's body and part data from the first pass, and writes the face data back into
    // the character's data.
    BuildFace(bodies[static_cast<std::size_t>(TobbleBodyPartsEnum::Head)]->GetGameObject(),
              *partData[static_cast<std::size_t>(TobbleBodyPartsEnum::Head)], *data);

    // The body rig: its root where the Body is, one bone follower per part at the part's pose.
    engine::GameObject* rig = Child(root, "BodyRig", 0.0f, BodyY);
    auto* rigPlayer = rig->AddComponent<engine::skeletal::SkeletonAnimation>();
    rigPlayer->SetSkeletonDataAsset(
        engine::Resources::Load<engine::skeletal::SkeletonData>("Rigs/Character/BodyRig"));
    // Disabled in the template, so the rig does not animate the targets until something enables
    // the player.
    rigPlayer->SetEnabled(false);
    data->bodySkeleton = rigPlayer;
    auto* puppet = root.AddComponent<TobblePuppetDataComponent>();
    puppet->TargetRoot = &rig->GetTransform();
    for (const PartLayout& part : Layout) {
        const auto index = static_cast<std::size_t>(part.type);
        // The rig stands at BodyY just like Skeleton, so the same offsets put each target exactly
        // on its part in the rest pose.
        engine::GameObject* target =
            Child(*rig, Game::TobbleModule::PartName(part.type), part.x, part.y - BodyY, part.rotation);
        auto* follower = target->AddComponent<engine::skeletal::BoneFollower>();
        follower->SetSkeletonRenderer(rigPlayer);
        // The bone is found by the part's name, so the bones in the body rig have to be named as
        // PartName spells them.
        follower->SetBoneName(Game::TobbleModule::PartName(part.type));
        TobbleMuscleDataComponent muscle;
        // Empty for the Body, which was skipped in the hinge pass; its muscle has a target, an
        // origin and a return torque but no joint.
        muscle.BoneJoint = partData[index]->skeletonJoint;
        muscle.Target = &target->GetTransform();
        muscle.Origin = &bodies[index]->GetTransform();
        muscle.ReturnTorque = partData[index]->returnTorque;
        // Stored under the part's flag, not its plain enum value, so lookups have to convert the
        // type in the same way.
        puppet->MuscleDict.emplace_back(Game::TobbleModule::TobbleHelper::GetPartFlagByType(part.type),
                                        muscle);
    }

    engine::GameObject* director = Child(root, "BodyDirector", 0.0f, 0.0f);
    auto* playable = director->AddComponent<engine::PlayableDirector>();
    // Nothing plays when the character wakes; timelines are started through the binder.
    playable->SetPlayOnAwake(false);
    auto* binder = director->AddComponent<Utils::Timeline::PlayableDirectorBinder>();
    binder->playableDirector = playable;
    // The binder hands a timeline to the director only when it has binds: the body rig track.
    binder->binds.push_back({"BodyRig", engine::ObjectRef(data->bodySkeleton.Get())});
    data->playableDirectorBinder = binder;
    // The marker listener sits on the director's own object, next to the component that plays the
    // timelines.
    data->markerListener =
        director->AddComponent<Game::TobbleModule::TobbleTimeline::Common::SelfHandleMarkerListener>();
    data->bodyAudioSource = root.AddComponent<engine::AudioSource>();
    // A child of Skeleton at its origin, which is the Body's place at rest. It does not follow the
    // Body's physical movement, as it is not a child of that part.
    data->explosionCenter = &Child(*skeleton, "ExplosionCenter", 0.0f, 0.0f)->GetTransform();
    engine::GameObject* bones = Child(root, "Bones", 0.0f, BodyY);
    DamageContent::AddBones(*bones);
    // The bones are filled in first and then hidden as a group; the reference in data is the way
    // to show them.
    bones->SetActive(false);
    data->bones = bones;
    data->mediumExplosionConfig.explosionVfxTemplate =
        engine::AssetRef<engine::GameObject>(DamageContent::MediumExplosion);
    // Has to follow the part passes, because it looks the parts up by name, and precede the layer
    // loop, because its emitters have no sorting layer yet. That loop asks for inactive children
    // too, as the root itself, the cut ropes, the tumors and the bones are inactive at this point.
    BodyEffectsContent::AddToCharacter(root);
    // The whole character draws on its own sorting layer, its parts ordered within it.
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetSortingLayerName(CharacterContent::SortingLayerName);
    }
}

}  // namespace

// The character refers to the effect and explosion templates by path, so registering it means
// registering these groups as well; leaving one out would leave its paths without a builder.
void CharacterContent::Register() {
    engine::Templates::Register(TobbleTemplate, BuildTobble);
    FaceContent::Register();
    DamageContent::Register();
    BodyEffectsContent::Register();
}

}  // namespace Content
