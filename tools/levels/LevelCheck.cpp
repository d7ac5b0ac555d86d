/*
 * Checks level files in two stages and gathers one reason string for each broken rule. The layout
 * stage reads only the records: cars are marked into a shared cell map first, then walls, and
 * walkways are tested against both, so that order matters. The play stage trusts those results and
 * works from the solver's measures, replaying solutions on the board as played. CheckLevels runs
 * both stages for many files in parallel, skips the second where the first found something, and
 * then looks across the set for repeated boards and, on request, for differences from freshly
 * generated text.
 */
#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/BoardPrint.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Hints.h"
#include "tools/levels/LevelSet.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

using GamePlay::Float_Vector;

// CheckScale also wants even sizes, so both bounds are reachable: 6 by 6 is the smallest lot that
// passes and 20 by 20 the largest.
constexpr int kMinCells = 6, kMaxCells = 20;
// A human needs about this long per move of a known solution, waits for the road included.
constexpr float kSecondsPerMove = 2.f;
// Added once per board, not per move: a solution of 10 moves needs at least 2 * 10 + 4 = 24
// seconds.
constexpr float kSecondsToBegin = 4.f;
// The guided first unblock challenge must be short.
constexpr int kGentleHints = 5;

bool Whole(float value) { return std::floor(value) == value; }
std::string Number(float value)
{
    // to_string writes six decimals, so 7.5 comes as 7.500000. The decimal point stops the
    // trimming of zeros: 100.000000 shrinks to "100." and then to 100, never to 1.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Cells taken by what stands on the lot, to find overlaps.
class Cells {
public:
    Cells(int width, int height) : width_(width), height_(height), owner_(static_cast<std::size_t>(width * height), -1) {}

    bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < height_; }
    // Does no range check of its own, so Inside must have passed for the same x and z. Cells are
    // stored row by row: on a lot 8 wide, (3, 2) is entry 2 * 8 + 3 = 19.
    int& At(int x, int z) { return owner_[static_cast<std::size_t>(z * width_ + x)]; }

private:
    int width_, height_;
    // -1 is a free cell, 0 and up the index of the car on it, and 1000 a wall. Tests for a taken
    // cell rely on each mark being non-negative.
    std::vector<int> owner_;
};

// The cell of a point at a cell's centre on an area `cells` wide centred on 0; nullopt otherwise.
std::optional<int> CellIndex(float value, int cells)
{
    // Moves the origin to the centre of the first cell. On 6 cells that centre lies 2.5 cells
    // below 0, so a value there gives offset 0 and index 0. A point beyond the edge still gets an
    // index, such as -1 for 3.5 cells below 0, so callers must ask Inside as well.
    const float offset = value + geo::kCell * static_cast<float>(cells) / 2 - geo::kCell / 2;
    if (!Whole(offset / geo::kCell)) return std::nullopt;
    return static_cast<int>(offset / geo::kCell);
}

// Checks the cars stand on the cell grid of an area, inside it, without overlapping; fills cells.
void CheckCars(const std::vector<GamePlay::CarDataNew>& cars, int width, int height, Cells& cells, std::vector<std::string>& out)
{
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const auto& car = cars[i];
        const std::string name = "car " + std::to_string(i);
        const auto& s = car.Scale;
        const bool horizontal = s.x > s.z;
        const float length = horizontal ? s.x : s.z, width2 = horizontal ? s.z : s.x;
        if (s.y != 1 || width2 != kCarCellsWide || !Whole(length) || length < kMinCarCells || length > kMaxCarCells) {
            out.push_back(name + ": Scale (" + Number(s.x) + ", " + Number(s.y) + ", " + Number(s.z) +
                          ") is not a car of 2 by 3, 4 or 5 cells");
            // A car with a bad shape is left out of the cell map, so later cars, walls and
            // walkways are not tested against it.
            continue;
        }
        const int cellsLong = static_cast<int>(length);
        const float alongCentre = horizontal ? car.Position.x : car.Position.z;
        const float crossCentre = horizontal ? car.Position.z : car.Position.x;
        const int alongCells = horizontal ? width : height, crossCells = horizontal ? height : width;
        // The car's first cell edge, measured from the lot's edge. A car 4 long centred one cell
        // above 0 on a lot 10 long starts at 1 - 2 + 5 = 4 and takes cells 4 to 7. A car 3 long
        // needs a centre on a half cell: 0.5 - 1.5 + 5 = 4, while a centre at 0 gives 3.5 and is
        // refused.
        const float alongStart =
            alongCentre - geo::kCell * static_cast<float>(cellsLong) / 2 + geo::kCell * static_cast<float>(alongCells) / 2;
        // One cell back from the centre line is half the width of a car two cells wide.
        const float crossStart = crossCentre - geo::kCell + geo::kCell * static_cast<float>(crossCells) / 2;
        if (!Whole(alongStart / geo::kCell) || !Whole(crossStart / geo::kCell) || std::fmod(crossCentre, geo::kCell) != 0) {
            out.push_back(name + ": Position (" + Number(car.Position.x) + ", " + Number(car.Position.z) +
                          ") is off the lanes of the cell grid");
            continue;
        }
        // Both starts are known to be whole here, so the casts lose nothing. A start below 0 stays
        // negative and is caught by Inside in the loop.
        const int a0 = static_cast<int>(alongStart / geo::kCell), c0 = static_cast<int>(crossStart / geo::kCell);
        bool placed = true;
        // The first bad cell ends both loops, so a car gives at most one reason here. Cells it
        // took before that stay marked with its index, and later cars can be reported as
        // overlapping it.
        for (int a = a0; a < a0 + cellsLong && placed; ++a)
            for (int c = c0; c < c0 + kCarCellsWide && placed; ++c) {
                const int x = horizontal ? a : c, z = horizontal ? c : a;
                if (!cells.Inside(x, z)) {
                    out.push_back(name + " stands partly outside the lot");
                    placed = false;
                } else if (cells.At(x, z) >= 0) {
                    out.push_back(name + " overlaps car " + std::to_string(cells.At(x, z)));
                    placed = false;
                } else {
                    cells.At(x, z) = static_cast<int>(i);
                }
            }
    }
}

bool CheckScale(const Float_Vector& scale, std::vector<std::string>& out)
{
    // Whole is tested before the casts, so the parity test sees the true size: 7.5 fails as a
    // fraction, 7 as odd and 22 as too large. Callers stop on false because the cell map is built
    // from these sizes.
    const bool ok = scale.y == 1 && Whole(scale.x) && Whole(scale.z) && static_cast<int>(scale.x) % 2 == 0 &&
                    static_cast<int>(scale.z) % 2 == 0 && scale.x >= kMinCells && scale.z >= kMinCells && scale.x <= kMaxCells &&
                    scale.z <= kMaxCells;
    if (!ok)
        out.push_back("PlaneScale (" + Number(scale.x) + ", " + Number(scale.y) + ", " + Number(scale.z) +
                      ") must be an even number of cells from " + std::to_string(kMinCells) + " to " + std::to_string(kMaxCells) +
                      " each way, y 1");
    return ok;
}

// The game orders a single path by nearest neighbours, never jumping more than 15 units; the
// file's order must already be such a chain.
bool WalkableChain(const std::vector<Float_Vector>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x, dz = points[i].z - points[i - 1].z;
        // Only a straight step of one cell has this exact length. A diagonal step measures about
        // 1.41 cells and a repeated point 0, so both break the chain.
        if (std::sqrt(dx * dx + dz * dz) != geo::kCell) return false;
    }
    return true;
}

// Expects cells to hold the cars and walls already. It only reads the map and marks nothing, so
// walkways may cross or share cells with each other. A broken chain is reported and the points are
// still checked, but the first badly placed point ends the check.
void CheckWalkway(const std::vector<Float_Vector>& points, const std::string& name, int width, int height, Cells& cells,
                  std::vector<std::string>& out)
{
    if (points.size() < 2) {
        out.push_back(name + " has fewer than 2 points");
        return;
    }
    if (!WalkableChain(points)) out.push_back(name + " is not a chain of neighbouring cells");
    for (const auto& p : points) {
        const auto x = CellIndex(p.x, width), z = CellIndex(p.z, height);
        if (!x || !z || !cells.Inside(*x, *z)) {
            out.push_back(name + ": point (" + Number(p.x) + ", " + Number(p.z) + ") is not the centre of a cell of the lot");
            return;
        }
        if (cells.At(*x, *z) >= 0) {
            out.push_back(name + " runs through a parked car or a wall at (" + Number(p.x) + ", " + Number(p.z) + ")");
            return;
        }
    }
}

void ClearingLayout(const LevelFile& file, std::vector<std::string>& out)
{
    const auto& level = *file.level;
    if (level.Name.empty()) out.push_back("Name is empty");
    if (!CheckScale(level.PlaneScale, out)) return;
    const int width = static_cast<int>(level.PlaneScale.x), height = static_cast<int>(level.PlaneScale.z);
    if (level.CarData.empty()) out.push_back("no cars");
    if (!level.CarId || level.CarId->size() != level.CarData.size()) out.push_back("CarId must hold one number per car");
    Cells cells(width, height);
    CheckCars(level.CarData, width, height, cells, out);
    for (const auto& wall : level.WallData) {
        const auto x = CellIndex(wall.x, width), z = CellIndex(wall.z, height);
        if (!x || !z || !cells.Inside(*x, *z)) {
            out.push_back("wall (" + Number(wall.x) + ", " + Number(wall.z) + ") is not the centre of a cell of the lot");
        } else if (cells.At(*x, *z) != -1) {
            out.push_back("wall (" + Number(wall.x) + ", " + Number(wall.z) + ") stands on a car or another wall");
        } else {
            // The cars are all marked before the first wall, so this value never turns up as a car
            // index in an overlap message.
            cells.At(*x, *z) = 1000;
        }
    }
    if (!level.MovingObstaclePath.empty())
        CheckWalkway(level.MovingObstaclePath, "MovingObstaclePath", width, height, cells, out);
    const auto& counts = level.MovingObstaclePathsCount;
    // Points without counts and counts without points both enter here, so that either half
    // standing alone is reported.
    if (!level.MovingObstaclePaths.empty() || (counts && !counts->empty())) {
        std::size_t used = 0;
        if (counts)
            for (int count : *counts) {
                if (count < 2 || used + static_cast<std::size_t>(count) > level.MovingObstaclePaths.size()) break;
                // Each count takes the next slice of the flat list: 7 points with counts 3 and 4
                // give points 0 to 2 and 3 to 6. The number in the path's name is the index of its
                // first point, so the second of these is called path 3.
                CheckWalkway({level.MovingObstaclePaths.begin() + static_cast<std::ptrdiff_t>(used),
                              level.MovingObstaclePaths.begin() + static_cast<std::ptrdiff_t>(used) + count},
                             "MovingObstaclePaths path " + std::to_string(used), width, height, cells, out);
                used += static_cast<std::size_t>(count);
            }
        // The sum alone is not enough: counts 3 and 1 on 3 points stop with used at 3, which
        // matches the size, and only the search for a count below 2 reports them.
        if (!counts || used != level.MovingObstaclePaths.size() ||
            std::any_of(counts->begin(), counts->end(), [](int c) { return c < 2; }))
            out.push_back("MovingObstaclePathsCount must split MovingObstaclePaths exactly into paths of 2 points or more");
    }
}

void ClearingPlay(const LevelFile& file, const LevelMeasures& m, std::vector<std::string>& out)
{
    const auto& level = *file.level;
    if (!m.solved) {
        out.push_back("cannot be solved: " + m.why);
        return;
    }
    const Board board = PlayedBoard(file);
    // Plays the solver's answer again on the board of the first pass, so a result that does not
    // work there is reported instead of being taken on its word.
    if (const auto why = ReplaySwipes(board, m.solution); !why.empty())
        out.push_back("the shortest solution does not replay: " + why);
    if ((MovesLimited(file.mode, file.number) || TimeLimited(file.mode, file.number)) && level.ChallengeTimeMultiplier < m.fewest)
        out.push_back("ChallengeTimeMultiplier " + std::to_string(level.ChallengeTimeMultiplier) +
                      " is below the fewest moves, " + std::to_string(m.fewest));
    // With 20 moves the limit must be at least 2 * 20 + 4 = 44 seconds; 43 is reported and 44
    // passes.
    if (TimeLimited(file.mode, file.number) &&
        static_cast<float>(m.timeLimit) < kSecondsPerMove * static_cast<float>(m.fewest) + kSecondsToBegin)
        out.push_back("the time limit of " + std::to_string(m.timeLimit) + " s is too short to play the " +
                      std::to_string(m.fewest) + " moves at a human pace");
    if (file.mode == Mode::Level && file.number == 0) {
        // The tutorial shows car 0 to the left, car 1 to the right and car 2 up, on the board as
        // the first pass plays it.
        if (board.cars.size() != 3 || !ReplaySwipes(board, SwipesOf(board, TutorialScript())).empty())
            out.push_back("level 0 must hold three cars that Left on car 0, Right on car 1 and Up on car 2 free in that order");
    }
}

void UnblockLayout(const LevelFile& file, std::vector<std::string>& out)
{
    const auto& challenge = *file.challenge;
    if (!CheckScale(challenge.PlaneScale, out)) return;
    const int width = static_cast<int>(challenge.PlaneScale.x), height = static_cast<int>(challenge.PlaneScale.z);
    if (challenge.CarData.empty()) out.push_back("no cars");
    Cells cells(width, height);
    CheckCars(challenge.CarData, width, height, cells, out);
    const int marked = challenge.trueCarIndex;
    // Must come before the marked car is looked up, since the index is read from the file and may
    // lie outside CarData.
    if (marked < 0 || marked >= static_cast<int>(challenge.CarData.size())) {
        out.push_back("trueCarIndex " + std::to_string(marked) + " names no car");
        return;
    }
    const auto& markedCar = challenge.CarData[static_cast<std::size_t>(marked)];
    if (!IsHorizontal(markedCar.Scale)) out.push_back("the marked car must be horizontal");
    for (std::size_t i = 0; i < challenge.CarData.size(); ++i) {
        const auto& car = challenge.CarData[i];
        if (static_cast<int>(i) != marked && IsHorizontal(car.Scale) && car.Position.z == markedCar.Position.z)
            out.push_back("car " + std::to_string(i) + " shares the marked car's row and could leave through its gap");
    }
}

void UnblockPlay(const LevelFile& file, const LevelMeasures& m, std::vector<std::string>& out)
{
    const auto& challenge = *file.challenge;
    if (!m.solved) {
        out.push_back("cannot be solved: " + m.why);
        return;
    }
    const Board board = PlayedBoard(file);
    // The stored hints must work before their number counts: the comparison with the shortest list
    // is made only when they replay, so a file gets one of these two reasons, not both.
    if (const auto why = ReplayHints(board, challenge.hintDataList); !why.empty())
        out.push_back("hintDataList does not free the marked car: " + why);
    else if (static_cast<int>(challenge.hintDataList.size()) != m.hints)
        out.push_back("hintDataList has " + std::to_string(challenge.hintDataList.size()) + " steps; the shortest has " +
                      std::to_string(m.hints));
    if (const auto why = ReplaySwipes(board, m.solution); !why.empty())
        out.push_back("the shortest solution does not replay: " + why);
    if (file.number == 1 && m.hints > kGentleHints)
        out.push_back("unblock challenge 1 guides the player through its hints and must take at most " +
                      std::to_string(kGentleHints) + " steps");
}

}  // namespace

std::vector<std::string> CheckLayout(const LevelFile& file)
{
    std::vector<std::string> out;
    if (!file.ok()) out.push_back(file.error);
    else if (file.level) ClearingLayout(file, out);
    else UnblockLayout(file, out);
    return out;
}

std::vector<std::string> CheckPlay(const LevelFile& file, const LevelMeasures& measures)
{
    std::vector<std::string> out;
    if (file.level) ClearingPlay(file, measures, out);
    else if (file.challenge) UnblockPlay(file, measures, out);
    return out;
}

CheckReport CheckLevels(const CheckOptions& options)
{
    std::vector<LevelFile> files;
    std::vector<Problem> missing;
    if (options.files.empty()) {
        for (Mode mode : kModes)
            for (int number = 0; number < FileCount(mode); ++number) {
                const auto path = LevelFilePath(options.content, mode, number);
                if (!std::filesystem::exists(path)) missing.push_back({path, "missing"});
                else files.push_back(ReadLevelFile(path, mode, number));
            }
    } else {
        for (const auto& path : options.files) files.push_back(ReadLevelFileAt(path));
    }

    CheckReport report;
    // Both result lists get their full size before the work starts. Each task then writes only the
    // slots of its own index, so no lock is needed and nothing is moved in memory meanwhile.
    report.measures.resize(files.size());
    std::vector<std::vector<std::string>> reasons(files.size());
    // A file whose layout breaks the rules is not solved: its board is not what the game would build.
    ParallelFor(static_cast<int>(files.size()), options.threads, [&](int i) {
        const auto& file = files[static_cast<std::size_t>(i)];
        auto& measures = report.measures[static_cast<std::size_t>(i)];
        auto& why = reasons[static_cast<std::size_t>(i)];
        why = CheckLayout(file);
        if (!why.empty()) {
            // MeasureFile is skipped, so the fields that identify the file are set by hand. The
            // board print is set as well, which keeps the file in the search for repeated boards
            // below.
            measures.mode = file.mode;
            measures.number = file.number;
            measures.order = PlayOrder(file.mode, file.number);
            measures.why = why.front();
            measures.boardPrint = BoardPrint(file);
            return;
        }
        measures = MeasureFile(file, MeasureDepth::Solution);
        why = CheckPlay(file, measures);
    });
    // Problems are joined after the parallel part, missing files first and then in file order, so
    // the output does not depend on which task finished first.
    report.problems = missing;
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const auto& reason : reasons[i]) report.problems.push_back({files[i].path, reason});

    // Across the set: no board twice (levels and boss challenges as written or mirrored).
    std::map<std::string, std::filesystem::path> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& print = report.measures[i].boardPrint;
        // Files without a print would otherwise all count as copies of each other.
        if (print.empty()) continue;
        // emplace keeps an entry that is already there, so a third copy is also reported against
        // the first file.
        const auto [at, fresh] = seen.emplace(print, files[i].path);
        if (!fresh) report.problems.push_back({files[i].path, "the same board as " + at->second.filename().string()});
    }

    if (options.compareWithGenerator) {
        const auto generated = GenerateAll(options.seed, options.threads);
        for (const auto& made : generated) {
            const auto path = LevelFilePath(options.content, made.mode, made.number);
            const auto it = std::find_if(files.begin(), files.end(), [&](const LevelFile& f) { return f.path == path; });
            // Generated files that are not among those checked are passed over. Paths are compared
            // as written, so a file named by the user takes part only when its path is spelled as
            // LevelFilePath builds it.
            if (it == files.end()) continue;
            if (ReadText(path).value_or("") != made.text)
                report.problems.push_back({path, "differs from the generator's output for seed " + std::to_string(options.seed)});
        }
    }
    return report;
}

}  // namespace levels
