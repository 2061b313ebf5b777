#include "logbook/DisposicionLibro.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace logbook {

namespace {

// Pixels added to the font's height: a box's frame round its line of text,
// a button's bevel, a drop-down list's frame and arrow.
constexpr int kHolguraCajaLibro = 3;
constexpr int kHolguraBotonLibro = 5;
constexpr int kHolguraListaLibro = 6;

int altoCajaLibro(const QWidget *w)
{
    return w->fontMetrics().height() + kHolguraCajaLibro;
}

// Lowers the most a control may take, never raising what it had.
void limitaAltoLibro(QWidget *w, int alto)
{
    w->setMaximumHeight(std::min(w->maximumHeight(), std::max(alto, w->minimumHeight())));
}

} // namespace

void CompactaLibro(QWidget &ventana)
{
    for (QLineEdit *e : ventana.findChildren<QLineEdit *>()) {
        // The edit lines of lists and spin boxes follow their owner.
        if (qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        e->setFixedHeight(altoCajaLibro(e));
    }
    for (QPushButton *b : ventana.findChildren<QPushButton *>()) {
        // A button of fixed size stands beside a box (its pick list): the box's height.
        if (b->minimumHeight() == b->maximumHeight() && b->minimumHeight() > 0) {
            b->setFixedHeight(altoCajaLibro(b));
            continue;
        }
        b->setMinimumHeight(0);
        limitaAltoLibro(b, b->fontMetrics().height() + kHolguraBotonLibro);
    }
    for (QAbstractButton *o : ventana.findChildren<QAbstractButton *>()) {
        const bool radio = qobject_cast<QRadioButton *>(o);
        if (!radio && !qobject_cast<QCheckBox *>(o))
            continue;
        const int indicador = o->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                                            : QStyle::PM_IndicatorHeight, nullptr, o);
        limitaAltoLibro(o, std::max(o->fontMetrics().height(), indicador) + 1);
    }
    for (QComboBox *c : ventana.findChildren<QComboBox *>())
        limitaAltoLibro(c, c->fontMetrics().height() + kHolguraListaLibro);
    // Lists laid out in the window (the cluster's spots and notices, the QSL
    // selection) may come down to three lines; pick lists float and popups
    // are windows of their own.
    for (QAbstractItemView *l : ventana.findChildren<QAbstractItemView *>()) {
        if (l->window() != &ventana || !l->parentWidget() || !l->parentWidget()->layout() ||
            l->parentWidget()->layout()->indexOf(l) < 0)
            continue;
        l->setMinimumHeight(3 * l->fontMetrics().lineSpacing() + 2 * l->frameWidth() + 4);
    }
    // The digital panel's boxes and memory buttons: two pixels between them.
    if (auto *panel = ventana.findChild<QWidget *>(QStringLiteral("PanelDigital")); panel && panel->layout()) {
        panel->layout()->setContentsMargins(2, 2, 2, 2);
        panel->layout()->setSpacing(2);
    }
}

} // namespace logbook
