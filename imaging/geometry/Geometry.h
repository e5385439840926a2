#pragma once
// Small geometric and numeric functions shared by the picture operations,
// the editor's tools and the filters: distances, angles, rotation and
// intersection of points and lines, rectangle clipping and scaling, and
// the weight curves for brush sizes and smooth profiles. Angles are radians.

#include "platform/types/WinTypes.h"

#include <vector>

struct PointD {
    double x = 0, y = 0;
};
struct PointF {
    float x = 0, y = 0;
};

PointD MakeDoublePoint(POINT p);
// Truncation toward zero.
POINT MakeIntPoint(double x, double y);

double PointDistance(POINT a, POINT b);
double PointDistanceD(PointD a, PointD b);
float PointDistanceF(PointF a, PointF b);
double VectorLength(POINT p);
POINT MidPoint(POINT a, POINT b);
PointD MidPointD(PointD a, PointD b);
PointF MidPointF(PointF a, PointF b);
double SegmentAngle(POINT a, POINT b);
float SegmentAngleF(PointF a, PointF b);
double SegmentElevation(PointD a, PointD b);
PointD RotatePointD(PointD p, PointD centre, double angle);
POINT RotatePoint(POINT p, POINT centre, double angle);
// The point at distance |pq| + extra from p toward q.
PointD ExtendSegment(PointD p, PointD q, double extra);
PointD PolarOffset(PointD p, double angle, double distance);

// Where the line through p1, p2 meets the line through p3, p4; 0 for
// parallel lines and for a meeting exactly at p1 or p2. The point may lie
// beyond the segments.
int IntersectLines(PointD p1, PointD p2, PointD p3, PointD p4, PointD* out);
bool IntersectLinesInt(POINT p0, POINT p1, POINT q0, POINT q1, POINT* out);

bool IsRectilinearPath(const POINT* points, int count);
bool IsPointWithinRadius(POINT a, POINT b, int radius);
bool IsPointNearRect(POINT p, const RECT& rect, int distance);

void IntersectRectBounds(RECT& rect, LONG minX, LONG maxX, LONG minY, LONG maxY);
void ScaleRect(RECT* rect, double xFactor, double yFactor);
void ScalePoint(POINT* point, double xFactor, double yFactor);
RECT QuadBoundingRect(POINT a, POINT b, POINT c, POINT d);

float LerpF(float a, float b, float t);
int ScaledDiagonal(int width, int height, double factor);
void FillGaussian(float centre, float base, float height, float sigma, float* out, int count);
// A slider fraction 0..1 mapped to a size 1..maximum along a spline through
// (1, 1), (25, min(maximum / 4, 100)) and (100, maximum); 0 at fraction 0.
int MapSliderToSize(double fraction, int maximum);
// Tints a pixel (c1, c2, c3 = red, green, blue) whose channels are clipped:
// highlights pull c1 toward target, shadows pull c2, a third per channel.
void MarkClippedPixel(int& c1, int& c2, int& c3, int target, int low, int high);

// Inserts points so that consecutive points are about one pixel apart.
void DensifyPolyline(std::vector<POINT>& stroke);

// Placement of a processed band and a preview rectangle in a bottom-up
// destination picture.
struct BandPlacementInput {
    RECT selection{};
    RECT processing{};
    RECT preview{};
    SIZE pictureP{};
    SIZE pictureQ{};
    int sourceWidth = 0;
    SIZE destination{};
    bool useSelection = false;
    int extraHeight = 0;
    int extraWidth = 0;
};
struct BandPlacement {
    RECT processing{};
    double scale = 1.0;
    int xOffset = 0;
    int bottomMargin = 0;
    int bandWidth = 0;
    int bandHeight = 0;
    int destinationX = 0;
    int destinationRow = 0;
};
void ComputeBandPlacement(const BandPlacementInput& in, BandPlacement& out);
