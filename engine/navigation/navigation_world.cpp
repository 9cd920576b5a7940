#include "engine/navigation/navigation_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build_cache.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_sources.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float kUnknown = std::numeric_limits<float>::infinity();
// How far from the mesh an agent may stand to be placed on it, and a destination may lie.
constexpr Vec3 kPlacementExtents{2, 4, 2};
constexpr Vec3 kDestinationExtents{5, 4, 5};
// Agents with a stopping distance aim this much inside it, so that they end up within it.
constexpr float kArrivalTolerance = 0.05f;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 64;
constexpr int kInitialCrowd = 32;

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

Vec3 FromFloats(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

struct NavigationWorld::Impl {
    Impl() { filter.setIncludeFlags(kWalkablePolyFlag); }
    ~Impl() { Clear(); }

    // Declared in the order they must go: the crowd and the query use the mesh, which owns
    // copies of its tiles.
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    int crowdCapacity = 0;
    float agentRadius = 0.5f;
    dtQueryFilter filter;
    const NavMeshSurface* owner = nullptr;  // the surface that built the mesh
    std::vector<NavMeshSurface*> surfaces;
    std::vector<NavMeshAgent*> agents;
    NavMeshBuildCache builds;

    // A new mesh of the last build's tiles. Agents are placed on it afresh and plan again:
    // keeping the crowd over a mesh whose tiles were swapped under it left bots standing.
    bool Install(const NavMeshSurface& surface);
    bool AddTile(const NavMeshTile& tile, const NavMeshSurface& surface);
    void Clear();
    void MakeCrowd(int capacity);
    bool Project(Vec3 point, Vec3 extents, dtPolyRef& ref, Vec3& onMesh) const;
};

namespace navigation_detail {

// The crowd side of an agent; a friend of NavMeshAgent.
struct AgentAccess {
    using Impl = NavigationWorld::Impl;

    static Vec3 Feet(const NavMeshAgent& a) {
        return a.GetNode().Position() - Vec3::Up() * a._baseOffset;
    }

    static void PlaceNode(NavMeshAgent& a, Vec3 feet) {
        a.GetNode().SetPosition(feet + Vec3::Up() * a._baseOffset);
        a.placedAt_ = a.GetNode().Position();
    }

    static dtCrowdAgentParams Params(const NavMeshAgent& a, float maxSpeed) {
        dtCrowdAgentParams p{};
        p.radius = a._radius;
        p.height = a._height;
        p.maxAcceleration = a._acceleration;
        p.maxSpeed = maxSpeed;
        // Neighbours and walls within 8 radii (3.2 m for a bot) are what steering needs at
        // walking speed; the crowd's grid cost grows with the square of this range.
        p.collisionQueryRange = a._radius * 8.0f;
        p.pathOptimizationRange = a._radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (a._avoidOthers) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.separationWeight = 2.0f;
        return p;
    }

    static bool Place(Impl& w, NavMeshAgent& a, Vec3 feet) {
        dtPolyRef ref = 0;
        Vec3 onMesh;
        const dtCrowdAgentParams params = Params(a, 0);
        const int slot = w.Project(feet, kPlacementExtents, ref, onMesh)
                             ? w.crowd->addAgent(&onMesh.x, &params)
                             : -1;
        if (slot < 0) {
            if (!std::exchange(a.warnedOffMesh_, true))
                log::Warn("'{}': NavMeshAgent is not near the navigation mesh; it waits",
                          a.GetNode().Path());
            return false;
        }
        a.slot_ = slot;
        a.warnedOffMesh_ = false;
        PlaceNode(a, onMesh);
        a.destinationChanged_ = true;  // hand the destination (or its absence) to the crowd
        return true;
    }

    static void Unplace(Impl& w, NavMeshAgent& a) {
        if (a.slot_ >= 0 && w.crowd) w.crowd->removeAgent(a.slot_);
        a.slot_ = -1;
        a.velocity_ = {};
        a.remaining_ = kUnknown;
        if (a.hasDestination_) a.pending_ = true;  // until the crowd has it again
    }

    static void ClearPath(NavMeshAgent& a) {
        a.hasDestination_ = false;
        a.destinationChanged_ = false;
        a.pending_ = false;
        a.status_ = NavMeshPathStatus::PathInvalid;
        a.remaining_ = kUnknown;
    }

    // Before the crowd moves: placement, warps by code, settings and requests.
    static void Prepare(Impl& w, NavMeshAgent& a) {
        if (a.slot_ >= 0 && a.GetNode().Position() != a.placedAt_) {
            w.crowd->removeAgent(a.slot_);  // moved by code: start again from there
            a.slot_ = -1;
        }
        if (a.slot_ < 0 && !Place(w, a, Feet(a))) return;

        if (a.destinationChanged_) {
            a.destinationChanged_ = false;
            dtPolyRef ref = 0;
            Vec3 target;
            a.remaining_ = kUnknown;
            if (a.hasDestination_ && w.Project(a.destination_, kDestinationExtents, ref, target) &&
                w.crowd->requestMoveTarget(a.slot_, ref, &target.x)) {
                a.pending_ = true;
            } else {
                w.crowd->resetMoveTarget(a.slot_);
                a.pending_ = false;
                a.status_ = NavMeshPathStatus::PathInvalid;
            }
        }

        // Brake so as to come to rest at the stopping distance.
        float maxSpeed = a.stopped_ || !a.hasDestination_ ? 0.0f : a._speed;
        if (maxSpeed > 0 && std::isfinite(a.remaining_)) {
            const float aim = std::max(a._stoppingDistance - kArrivalTolerance, 0.0f);
            const float left = std::max(a.remaining_ - aim, 0.0f);
            maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * a._acceleration * left));
        }
        const dtCrowdAgentParams params = Params(a, maxSpeed);
        w.crowd->updateAgentParameters(a.slot_, &params);
    }

    static float PathLength(Impl& w, const dtCrowdAgent& ag) {
        // The crowd found the next few corners of the path this update; when the last of them is
        // the end, they are the whole rest of the path and need not be found again.
        if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
            float length = dtVdist(ag.npos, ag.cornerVerts);
            for (int i = 1; i < ag.ncorners; ++i)
                length += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
            return length;
        }
        float corners[kMaxCorners * 3];
        int count = 0;
        const float* target = ag.corridor.getTarget();
        w.query->findStraightPath(ag.npos, target, ag.corridor.getPath(),
                                  ag.corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                  kMaxCorners);
        float length = 0;
        const float* previous = ag.npos;
        for (int i = 0; i < count; ++i) {
            length += dtVdist(previous, &corners[i * 3]);
            previous = &corners[i * 3];
        }
        return length + dtVdist(previous, target);  // non-zero only if the corners ran out
    }

    static void Turn(NavMeshAgent& a, float dt) {
        const Vec3 heading{a.velocity_.x, 0, a.velocity_.z};
        if (Length(heading) < 0.05f || a._angularSpeed <= 0) return;
        Node& node = a.GetNode();
        const Quat current = node.Rotation();
        const Quat target = Quat::LookRotation(Normalize(heading));
        const float angle = Angle(current, target);
        const float step = a._angularSpeed * dt;
        node.SetRotation(angle <= step ? target : Slerp(current, target, step / angle));
    }

    // After the crowd moved: the node, and what the agent reports.
    static void Finish(Impl& w, NavMeshAgent& a, float dt) {
        const dtCrowdAgent* ag = w.crowd->getAgent(a.slot_);
        if (!ag || !ag->active) return;
        PlaceNode(a, FromFloats(ag->npos));
        a.velocity_ = FromFloats(ag->vel);
        Turn(a, dt);
        switch (ag->targetState) {
            case DT_CROWDAGENT_TARGET_REQUESTING:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
                a.pending_ = true;
                if (!ag->targetReplan) a.remaining_ = kUnknown;
                break;
            case DT_CROWDAGENT_TARGET_VALID:
                a.pending_ = false;
                a.status_ =
                    ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
                a.remaining_ = PathLength(w, *ag);
                break;
            default:  // no target, or planning failed
                a.pending_ = false;
                a.status_ = NavMeshPathStatus::PathInvalid;
                a.remaining_ = kUnknown;
                break;
        }
    }

    static bool Warp(Impl& w, NavMeshAgent& a, Vec3 position) {
        dtPolyRef ref = 0;
        Vec3 onMesh;
        if (!w.crowd || !w.Project(position, kPlacementExtents, ref, onMesh)) return false;
        if (a.slot_ >= 0) w.crowd->removeAgent(a.slot_);
        a.slot_ = -1;
        ClearPath(a);
        a.velocity_ = {};
        const dtCrowdAgentParams params = Params(a, 0);
        a.slot_ = w.crowd->addAgent(&onMesh.x, &params);
        PlaceNode(a, onMesh);
        return a.slot_ >= 0;
    }

    static int Slot(const NavMeshAgent& a) { return a.slot_; }
};

}  // namespace navigation_detail

using navigation_detail::AgentAccess;

bool NavigationWorld::Impl::Project(Vec3 point, Vec3 extents, dtPolyRef& ref, Vec3& onMesh) const {
    ref = 0;
    if (!query) return false;
    return dtStatusSucceed(
               query->findNearestPoly(&point.x, &extents.x, &filter, &ref, &onMesh.x)) &&
           ref != 0;
}

void NavigationWorld::Impl::Clear() {
    for (NavMeshAgent* agent : agents) AgentAccess::Unplace(*this, *agent);
    crowd.reset();
    query.reset();
    mesh.reset();
    crowdCapacity = 0;
    owner = nullptr;
}

void NavigationWorld::Impl::MakeCrowd(int capacity) {
    for (NavMeshAgent* agent : agents) AgentAccess::Unplace(*this, *agent);
    crowd.reset(dtAllocCrowd());
    crowd->init(capacity, std::max(agentRadius, 0.1f), mesh.get());
    // Detour's default avoidance samples 75 velocities per agent and step, which dominates a
    // step with ten agents; 11 samples, one refinement of a ring of five (its "low" quality),
    // still steer agents past each other without their bodies overlapping.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkablePolyFlag);
    crowdCapacity = capacity;
}

bool NavigationWorld::Impl::AddTile(const NavMeshTile& tile, const NavMeshSurface& surface) {
    if (tile.data.empty()) return true;
    // The mesh owns and frees its copy, so the cache may replace its own at will.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
    std::copy(tile.data.begin(), tile.data.end(), copy);
    if (tile.polygons > mesh->getParams()->maxPolys ||
        dtStatusFailed(mesh->addTile(copy, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0,
                                     nullptr))) {
        dtFree(copy);
        log::Error("'{}': tile ({}, {}) of the navigation mesh could not be loaded",
                   surface.GetNode().Path(), tile.key.x, tile.key.z);
        return false;
    }
    return true;
}

bool NavigationWorld::Impl::Install(const NavMeshSurface& surface) {
    Clear();
    const NavMeshBuildSettings& settings = builds.Settings();
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight =
        static_cast<float>(settings.tileCells) * settings.cellSize;
    params.maxTiles = builds.Range().Count();
    // Detour's references hold 22 bits for a tile and its polygon together.
    const int tileBits =
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxTiles))));
    params.maxPolys = 1 << (22 - tileBits);
    mesh.reset(dtAllocNavMesh());
    query.reset(dtAllocNavMeshQuery());
    if (!mesh || !query || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        log::Error("'{}': the navigation mesh could not be loaded", surface.GetNode().Path());
        Clear();
        return false;
    }
    for (const NavMeshTile& tile : builds.Tiles())
        if (!AddTile(tile, surface)) {
            Clear();
            return false;
        }
    agentRadius = surface.AgentRadius();
    owner = &surface;
    MakeCrowd(std::max(kInitialCrowd, static_cast<int>(agents.size()) * 2));
    return true;
}

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    // Nobody walks: requested builds wait until an agent or a query needs the mesh.
    if (!w.agents.empty()) BuildRequested();
    if (!w.crowd) return;
    if (static_cast<int>(w.agents.size()) > w.crowdCapacity)
        w.MakeCrowd(static_cast<int>(w.agents.size()) * 2);
    for (NavMeshAgent* agent : w.agents) AgentAccess::Prepare(w, *agent);
    w.crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : w.agents)
        if (AgentAccess::Slot(*agent) >= 0) AgentAccess::Finish(w, *agent, dt);
}

bool NavigationWorld::HasNavMesh() {
    BuildRequested();
    return impl_->mesh != nullptr;
}

std::optional<Vec3> NavigationWorld::SamplePosition(Vec3 position, float maxDistance) {
    BuildRequested();
    dtPolyRef ref = 0;
    Vec3 onMesh;
    if (!impl_->Project(position, {maxDistance, maxDistance, maxDistance}, ref, onMesh) ||
        Distance(onMesh, position) > maxDistance)
        return std::nullopt;
    return onMesh;
}

NavMeshPathStatus NavigationWorld::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    BuildRequested();
    corners.clear();
    const Impl& w = *impl_;
    dtPolyRef start = 0, end = 0;
    Vec3 startPos, endPos;
    if (!w.Project(from, kPlacementExtents, start, startPos) ||
        !w.Project(to, kDestinationExtents, end, endPos))
        return NavMeshPathStatus::PathInvalid;
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    w.query->findPath(start, end, &startPos.x, &endPos.x, &w.filter, polygons, &count,
                      kMaxPathPolygons);
    if (count == 0) return NavMeshPathStatus::PathInvalid;
    const bool partial = polygons[count - 1] != end;
    if (partial) w.query->closestPointOnPoly(polygons[count - 1], &to.x, &endPos.x, nullptr);
    float points[kMaxCorners * 3];
    int pointCount = 0;
    w.query->findStraightPath(&startPos.x, &endPos.x, polygons, count, points, nullptr, nullptr,
                              &pointCount, kMaxCorners);
    for (int i = 0; i < pointCount; ++i) corners.push_back(FromFloats(&points[i * 3]));
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavigationWorld::Build(NavMeshSurface& surface) {
    Impl& w = *impl_;
    surface.buildRequested_ = false;
    NavMeshBuildInput input;
    CollectNavMeshSources(surface, input);
    const NavMeshBuildResult result = w.builds.Build(input, surface.BuildSettings());
    if (!result.error.empty()) {
        log::Error("'{}': the navigation mesh was not built: {}", surface.GetNode().Path(),
                   result.error);
        return false;
    }
    if (!w.Install(surface)) return false;
    surface.polygons_ = result.polygons;
    return true;
}

void NavigationWorld::BuildRequested() {
    Impl& w = *impl_;
    for (std::size_t i = 0; i < w.surfaces.size(); ++i)
        if (w.surfaces[i]->buildRequested_) Build(*w.surfaces[i]);
}

void NavigationWorld::Add(NavMeshSurface& surface) {
    impl_->surfaces.push_back(&surface);
}

void NavigationWorld::Remove(NavMeshSurface& surface) {
    std::erase(impl_->surfaces, &surface);
    if (impl_->owner == &surface) impl_->Clear();
}

void NavigationWorld::Add(NavMeshAgent& agent) {
    impl_->agents.push_back(&agent);
}

void NavigationWorld::Remove(NavMeshAgent& agent) {
    AgentAccess::Unplace(*impl_, agent);
    std::erase(impl_->agents, &agent);
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vec3 position) {
    return AgentAccess::Warp(*impl_, agent, position);
}

bool NavigationWorld::CanProject(Vec3 destination) {
    BuildRequested();
    dtPolyRef ref = 0;
    Vec3 onMesh;
    return !impl_->mesh || impl_->Project(destination, kDestinationExtents, ref, onMesh);
}

}  // namespace engine
