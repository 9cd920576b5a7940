#pragma once
// Text scene and prefab files (JSON). A scene file:
//   { "name": "Boot", "nodes": [ node, ... ] }
// A node:
//   { "name": "Player", "tag": "Player", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "PartSpawner", "enabled": true, "_capacity": 20, ... } ],
//     "children": [ node, ... ] }
// A prefab instance is a node with "prefab": "prefabs/plank.prefab.json"; its own keys override
// the prefab root's and "children" adds nodes to its root. A prefab file holds one node.
// "overrides" changes the copy inside, child by child ("." is the instance's root):
//   "overrides": { "Child/Path": { "position": [0, 1, 0], "active": true,
//                                  "ComponentType": { "field": value },
//                                  "components": [ ... ], "children": [ node, ... ] } }
// Lower-case keys are the node's own ("tag", "layer", "active", "position", "rotation", "scale";
// "components" and "children" add to it); every other key names a component already on that
// child whose fields are set. A template (a stage, a building piece) is a prefab whose fields
// refer to its own objects by relative paths, so each instance points into its own copy; an
// instance writes only what differs.
// A node with "debugOnly": true (debug tools) is built, with everything in it, only in debug
// builds; release builds skip it unread, so it may use components they do not have. A prefab
// whose root is so marked gives an empty node in release builds.
// References are object paths: "/A/B" from the scene root, "A/B" from the root of the file
// being read ("." is that root): inside a prefab from the instance's root, in an instance's
// overrides and children from the root of the file that holds the instance. Enums are written by
// member name, colours as "#RRGGBB" or [r, g, b, a], rotations as Euler degrees.
// Once references are resolved, every component's field table checks it: references not
// marked optional must be set, and the checks declared with the table must pass.
// A wrong file is refused whole, with errors naming the file, the object path and the field.

#include <string>

#include "engine/base/value.h"
#include "engine/reflect/prefab.h"

namespace engine {

class Scene;
class Node;

// Loads a scene file into an empty scene; returns the errors, empty on success.
std::string LoadSceneFile(Scene& scene, const std::string& path);
// Loads scene text (tests build scenes this way); `origin` names it in errors.
std::string LoadSceneText(Scene& scene, const std::string& text, const std::string& origin);
// Checks a scene or prefab file without running any component hook.
std::string ValidateContentFile(const std::string& path);

// Instantiates a prefab or a copy of a live node under `parent` (null: a root of the active
// scene). Hooks run at once; OnStart comes before the next frame update.
Node* Instantiate(const PrefabAsset& prefab, Node* parent = nullptr);
Node* Instantiate(const Node& original, Node* parent = nullptr);

// The node and its components as a Value, as the inspector shows them.
Value DescribeNode(const Node& node, bool recursive);

}  // namespace engine
