// The commands of the main window that change or write many products: the twelve change
// commands of the product list's pop-up menu, the maintenance commands of "extra" (imports of
// article files, assignments, pictures and sketches by article number, system powers, upper-case
// names, the LEF list), the conversion, the GLDF export and the combination of two distributions. Each runs over the products with progress and Cancel
// beyond a handful of them, one transaction per product, and ends with its report.
//
// The maintenance commands, which the original window hid, are offered in the submenu
// "maintenance" of "extra".
#pragma once

#include "catalogue/products/productchange.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace brisel {

class BatchDialogs;
class Catalogue;
struct SetupData;

class BatchCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the main window.
    struct Host {
        std::function<QList<int>()> selection;  // the selected products, or the current one alone
        std::function<int()> current;           // the current product, 0 when none
        std::function<void(int key)> reopen;    // reads the list anew (selection cleared), moves to key
        std::function<void(const QString &)> status;
        std::function<void()> settingsConfirmed;  // a dialog changed the settings: store them
    };

    BatchCommands(Catalogue &dm, SetupData &setup, Host host, QWidget *window);
    ~BatchCommands() override;

    // The pop-up menu of the product list: the change commands. It is translated as the
    // window's pop-up menu "ViewPopup".
    QMenu *ChangeMenu() const { return mChangeMenu; }
    // Adds "conversion", "add combination", the maintenance commands and "export GLDF…" to the
    // menu "extra".
    void AddExtraEntries(QMenu *extra);
    void SetDialogs(std::unique_ptr<BatchDialogs> dialogs);

    void RunChange(ProductChangeKind kind);
    void RunConversion();
    // The selected products as GLDF containers in a chosen folder, an existing file kept unless
    // the user says to replace it.
    void ExportGldf();
    // The combination dialog; the list moves to the product it made.
    void AddCombination();
    void ImportMasterArticles();
    void ImportTranslations(int language);  // 1 German, 2 French, 3 Italian
    void ImportCorrectedNumbers();
    void AssignArticles(bool derived);
    void WriteLefFile();
    // The maintenance commands of the data module without a report of their own.
    void RunMaintenance(const QString &caption, void (Catalogue::*command)());

private:
    template <class Run>
    void Report(const QString &caption, int items, Run run, bool refreshList);

    Catalogue &mDm;
    SetupData &mSetup;
    Host mHost;
    QWidget *mWindow;
    std::unique_ptr<BatchDialogs> mDialogs;
    QMenu *mChangeMenu;
    QString mGldfFolder;  // the folder of the last GLDF export of the session
};

}  // namespace brisel
