/*
 * Measures and places the children of layout groups, and sizes objects to their contents.
 * Measuring and arranging share one filtered child list, so a child left out of one is left out of
 * the other. PreferredSize reads the children's present sizes and ContentSizeFitter writes the
 * result to the object, while Arrange works within the rectangle as it stands. Inner objects
 * therefore have to be fitted before outer ones, and an object fitted before its group is
 * arranged.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// What a child wants to be: its text's preferred size when it is a fitted label, else its size.
Vector2 ChildSize(RectTransform* rt) {
    // This is the size at the moment of the call, so a label with its own fitter must have been
    // fitted already.
    return rt->size();
}
}  // namespace

void LayoutGroup::LoadGroup(const Props& p) {
    if (const auto* pad = p.Raw("padding")) {
        // Anything but four numbers is reported and leaves the padding as it was; a missing entry
        // leaves it too, without a report.
        if (pad->is_array() && pad->size() == 4 &&
            std::all_of(pad->begin(), pad->end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            padding = {(*pad)[0].get<float>(), (*pad)[1].get<float>(), (*pad)[2].get<float>(),
                       (*pad)[3].get<float>()};
        } else {
            p.Problem("padding is not [left, right, top, bottom]");
        }
    }
    childAlignment = LoadAnchor(p, "childAlignment");
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        // Objects on their way out are skipped at once, so a removed row leaves no gap while it
        // still hangs in the tree.
        if (!c->activeSelf() || c->IsBeingDestroyed()) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c->transform())) out.push_back(rt);
    }
    return out;
}

// Converts from the layout's coordinates, where y grows downwards from the padded corner, to local
// ones, where y grows upwards. In a 200 x 100 group with pivot (0.5, 1), left padding 10 and top
// padding 5, a centred-pivot child of 180 x 20 placed at (0, 30) has its left at -90 and top at
// -35, hence local position (0, -45).
void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) const {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    Rect r = self->rect();
    // Both anchors on one point take the parent's size out of the child's, so the size delta is
    // the size itself. The anchor setters also shift the local position, which is why it is
    // written last.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta(size);
    Vector2 pv = child->pivot();
    float left = r.x + padding.left + x, top = r.yMax() - padding.top - y;
    Vector3 lp = child->localPosition();
    child->SetLocalPosition({left + size.x * pv.x, top - size.y * (1 - pv.y), lp.z});
}

// ---- horizontal / vertical

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    auto kids = Children();
    for (RectTransform* c : kids) {
        Vector2 s = ChildSize(c);
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    // Spacing goes between children only: heights of 40 and 60 with spacing 10 need 110. A group
    // without children needs just its padding.
    if (kids.size() > 1) along += spacing * static_cast<float>(kids.size() - 1);
    float w = vertical_ ? across : along, h = vertical_ ? along : across;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    Rect r = self->rect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    auto kids = Children();
    Vector2 pref = PreferredSize();
    float usedAlong =
        vertical_ ? pref.y - padding.top - padding.bottom : pref.x - padding.left - padding.right;
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Where the run starts along its axis, by the alignment.
    float free = (vertical_ ? innerH : innerW) - usedAlong;
    float start = 0;
    // The alignment's row acts along a vertical group and its column along a horizontal one; the
    // other part places each child across the run.
    int alongPos = vertical_ ? row : col;
    if (alongPos == 1) start = free / 2;
    if (alongPos == 2) start = free;
    // When the children need more than the inner space, the start would be negative. Clamping it
    // keeps the first child at the leading edge and lets the run overflow at the far end.
    float cursor = std::max(0.0f, start);
    for (RectTransform* c : kids) {
        Vector2 s = ChildSize(c);
        if (vertical_) {
            // Across the run, either flag stretches the child to the full inner size. Along it,
            // both flags are needed, and the children then share what the spacing leaves: 300 with
            // three children and spacing 10 gives 280 / 3, about 93.3 each.
            if (childControlWidth || childForceExpandWidth) s.x = innerW;
            if (childControlHeight && childForceExpandHeight && !kids.empty())
                s.y = (innerH - spacing * static_cast<float>(kids.size() - 1)) /
                      static_cast<float>(kids.size());
            float x = col == 1 ? (innerW - s.x) / 2 : col == 2 ? innerW - s.x : 0;
            Place(c, x, cursor, s);
            cursor += s.y + spacing;
        } else {
            if (childControlHeight || childForceExpandHeight) s.y = innerH;
            if (childControlWidth && childForceExpandWidth && !kids.empty())
                s.x = (innerW - spacing * static_cast<float>(kids.size() - 1)) /
                      static_cast<float>(kids.size());
            float y = row == 1 ? (innerH - s.y) / 2 : row == 2 ? innerH - s.y : 0;
            Place(c, cursor, y, s);
            cursor += s.x + spacing;
        }
    }
}

void HorizontalOrVerticalLayoutGroup::LoadProperties(const Props& p) {
    LoadGroup(p);
    spacing = p.Float("spacing", 0);
    childControlWidth = p.Bool("childControlWidth", false);
    childControlHeight = p.Bool("childControlHeight", false);
    childForceExpandWidth = p.Bool("childForceExpandWidth", false);
    childForceExpandHeight = p.Bool("childForceExpandHeight", false);
}

// ---- grid

int GridLayoutGroup::Columns(int count) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up so that the cells fit in the given number of rows: 7 cells in 3 rows need (7 +
        // 2) / 3 = 3 columns.
        return std::max(1, (count + rows - 1) / rows);
    }
    auto* self = dynamic_cast<RectTransform*>(transform());
    float inner = self ? self->rect().width - padding.left - padding.right : cellSize.x;
    // A row of n cells has n - 1 gaps, so one extra spacing is added before dividing: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3. The small addition stops rounding error from
    // losing a column that fits exactly. A group narrower than a cell still gets one column, which
    // keeps the divisions by the column count valid.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(Children().size());
    int cols = Columns(n);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // Only columns in use count towards the width, so two cells in a five-column grid ask for the
    // width of two. For a flexible grid the column count, and with it the height, follows from the
    // current width.
    int usedCols = std::min(n, cols);
    float w =
        static_cast<float>(usedCols) * cellSize.x + static_cast<float>(std::max(0, usedCols - 1)) * spacing.x;
    float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    auto kids = Children();
    int cols = Columns(static_cast<int>(kids.size()));
    auto* self = dynamic_cast<RectTransform*>(transform());
    float innerW = self ? self->rect().width - padding.left - padding.right : 0;
    int usedCols = std::min(static_cast<int>(kids.size()), cols);
    float rowW =
        static_cast<float>(usedCols) * cellSize.x + static_cast<float>(std::max(0, usedCols - 1)) * spacing.x;
    int col = static_cast<int>(childAlignment) % 3;
    // The offset is that of a full row and serves for all rows, so a shorter last row starts at
    // the same left edge. Cell 4 of a three-column grid lands in column 1 of row 1, both counted
    // from zero.
    float x0 = col == 1 ? (innerW - rowW) / 2 : col == 2 ? innerW - rowW : 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        Place(kids[i], x0 + static_cast<float>(c) * (cellSize.x + spacing.x),
              static_cast<float>(r) * (cellSize.y + spacing.y), cellSize);
    }
}

void GridLayoutGroup::LoadProperties(const Props& p) {
    LoadGroup(p);
    cellSize = p.Vec2("cellSize", cellSize);
    spacing = p.Vec2("spacing", spacing);
    constraint =
        static_cast<Constraint>(p.Enum("constraint", {"flexible", "fixedColumnCount", "fixedRowCount"}, 0));
    // Columns applies the same lower limit again, since this public field can also be set from
    // code.
    constraintCount = std::max(1, p.Int("constraintCount", 1));
}

// ---- fitter

void ContentSizeFitter::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Vector2 pref = rt->size();
    // A layout group takes precedence over a text on the same object. With neither, the preferred
    // size is the current one and nothing changes.
    if (auto* g = GetComponent<LayoutGroup>()) {
        pref = g->PreferredSize();
    } else if (auto* t = GetComponent<Text>()) {
        if (horizontalFit == Fit::PreferredSize) pref.x = t->preferredWidth();
        // the height is measured at the width the label gets
        Vector2 s = rt->size();
        // The new width has to be in place before measuring, because preferredHeight wraps the
        // text at the rectangle's current width. Measured first, the height would belong to the
        // old line breaks.
        if (horizontalFit == Fit::PreferredSize) rt->SetSize({pref.x, s.y});
        pref.y = t->preferredHeight();
    }
    // Read again because the width may just have changed; an unconstrained axis is written back as
    // it is.
    Vector2 s = rt->size();
    rt->SetSize({horizontalFit == Fit::PreferredSize ? pref.x : s.x,
                 verticalFit == Fit::PreferredSize ? pref.y : s.y});
}

void ContentSizeFitter::LoadProperties(const Props& p) {
    horizontalFit = static_cast<Fit>(p.Enum("horizontalFit", {"unconstrained", "preferredSize"}, 0));
    verticalFit = static_cast<Fit>(p.Enum("verticalFit", {"unconstrained", "preferredSize"}, 0));
}

}  // namespace engine
