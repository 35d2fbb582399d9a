#pragma once
// The part of an image a fill shows, as triangles in the image's unit square (0,0 its lower
// left, 1,1 its upper right): a bar grown from one edge, or a pie swept round a centre, an edge's
// midpoint or a corner.
//
// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 from a corner: 0 lower
// left, 1 upper left, 2 upper right, 3 lower right; radial 180 about an edge's midpoint: 0 bottom,
// 1 left, 2 top, 3 right; radial 360 about the centre, starting 0 down, 1 right, 2 up, 3 left.
// Angles sweep evenly in the unit square, so a quarter of a radial 360 fill is one quadrant
// whatever the image's shape.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace fe {

// Every three points are one triangle. Images that are not filled show the whole square; an
// amount of 0 shows nothing.
std::vector<eng::Vec2> fillTriangles(eng::ImageType type, eng::FillMethod method, int origin,
                                     bool clockwise, float amount);

// The area the triangles cover (a test and a sanity check of the shapes).
float triangleArea(const std::vector<eng::Vec2>& triangles);

}  // namespace fe
