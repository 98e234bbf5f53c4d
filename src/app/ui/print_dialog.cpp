/*
 * A dialog asking how to print: the whole chart on one page, or a poster of several sheets at a
 * percent scale. askOptions runs it modally and turns the choices into PrintOptions. The percent
 * becomes a factor, and a fixed overlap in points is always added.
 */
#include "ui/print_dialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace kinvarro {
namespace {

// Neighbouring poster sheets share this much, in points, to glue them by.
constexpr double kPosterOverlap = 20.0;

}  // namespace

TfPrint::TfPrint(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fPrint"));
    setWindowTitle(QStringLiteral("Печать"));

    rbFit = new QRadioButton(QStringLiteral("На одну страницу"), this);
    rbFit->setObjectName(QStringLiteral("rbFit"));
    rbFit->setChecked(true);
    rbPoster = new QRadioButton(QStringLiteral("Плакат из нескольких листов, масштаб %"), this);
    rbPoster->setObjectName(QStringLiteral("rbPoster"));
    seScale = new QSpinBox(this);
    seScale->setObjectName(QStringLiteral("seScale"));
    // The scale runs from 10 to 1000 percent and starts at 100.
    seScale->setRange(10, 1000);
    seScale->setValue(100);
    // Changing the scale also selects the poster mode, since only the poster uses it.
    connect(seScale, &QSpinBox::valueChanged, rbPoster, [this] { rbPoster->setChecked(true); });

    BitBtn1 = new QPushButton(QStringLiteral("Просмотр.."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setMinimumWidth(110);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The window follows its texts, so that every language's captions fit whole.
    auto *poster = new QHBoxLayout;
    poster->addWidget(rbPoster);
    poster->addWidget(seScale);
    poster->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(rbFit);
    layout->addLayout(poster);
    layout->addSpacing(8);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<PrintOptions> TfPrint::askOptions() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chosenOptions();
}

PrintOptions TfPrint::chosenOptions() const {
    PrintOptions options;
    options.mode = rbPoster->isChecked() ? PrintMode::Poster : PrintMode::FitToPage;
    // 150 percent becomes 1.5. The scale is filled in even when fit to page is chosen.
    options.scale = seScale->value() / 100.0;
    options.overlap = kPosterOverlap;
    return options;
}

}  // namespace kinvarro
