/*
 * A modal dialog asking for the interface language, with its prompt in two languages.
 * fillLanguages adds one combo item per entry, in the entries' order. Each item shows the
 * language's own name, falling back to its name, stores the name as item data, and gets a flag
 * when any entry has one. askLanguage preselects an item by that stored name, runs the dialog and
 * returns the chosen row. Because items are added in order, that row is also the entry's index in
 * the vector.
 */
#include "ui/language_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/title_room.h"

namespace kinvarro {
namespace {

// Gives every item of the list the same height, like an image list's item height.
class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    // Only the height is forced; the width still comes from the default size hint.
    FixedHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

Tflanguage::Tflanguage(const std::vector<LanguageEntry> &languages, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("flanguage"));
    setWindowTitle(QStringLiteral("Language selection"));

    auto *english = new QLabel(QStringLiteral("Choose interface language"), this);
    QFont bold = english->font();
    bold.setBold(true);
    english->setFont(bold);
    auto *russian = new QLabel(QString::fromUtf8("Выберите язык интерфейса"), this);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("Ok."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(english);
    layout->addWidget(russian);
    layout->addWidget(ComboBox1);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepTitleWhole(*this);

    fillLanguages(languages);
}

void Tflanguage::fillLanguages(const std::vector<LanguageEntry> &languages) {
    // The icon size takes the largest width and the largest height separately, so flags of 16x11
    // and 20x10 give 20x11.
    QSize iconSize(0, 0);
    for (const LanguageEntry &language : languages)
        iconSize = iconSize.expandedTo(language.flag.size());

    for (const LanguageEntry &language : languages) {
        // Each language is shown by its own name and chosen by its file's name.
        const QString shown = language.ownName.isEmpty() ? language.name : language.ownName;
        // When no entry has a flag, items are added without icons.
        if (iconSize.isEmpty()) {
            ComboBox1->addItem(shown, language.name);
            continue;
        }
        // A language without a flag gets a blank one so that the names line up.
        QPixmap flag(iconSize);
        flag.fill(Qt::transparent);
        // A present flag replaces the blank pixmap whole, at the flag's own size.
        if (!language.flag.isNull())
            flag = QPixmap::fromImage(language.flag);
        ComboBox1->addItem(QIcon(flag), shown, language.name);
    }
    if (!iconSize.isEmpty()) {
        ComboBox1->setIconSize(iconSize);
        // Rows are made taller only when the icons outgrow the text height, with one pixel to
        // spare. The view owns the delegate.
        if (iconSize.height() > ComboBox1->fontMetrics().height()) {
            ComboBox1->view()->setItemDelegate(
                new FixedHeightDelegate(iconSize.height() + 1, ComboBox1->view()));
        }
    }
}

std::optional<int> Tflanguage::askLanguage(const QString &preselected) {
    // Matches the name stored as item data exactly, case included. When nothing matches, the
    // current item stays as it is.
    const int index =
        ComboBox1->findData(preselected, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ComboBox1->setCurrentIndex(index);
    // Cancelling, or an empty list with no current item, gives no choice.
    if (exec() != QDialog::Accepted || ComboBox1->currentIndex() < 0)
        return std::nullopt;
    return ComboBox1->currentIndex();
}

}  // namespace kinvarro
