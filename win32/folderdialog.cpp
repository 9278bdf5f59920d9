// The folder dialog (folderdialog.h).

#include "folderdialog.h"

#include <shobjidl.h>

#include "olestart.h"
#include "systemtext.h"

namespace corvane {
namespace {

// Releases a COM object when it goes out of scope.
template <class Object>
struct Released {
    Object* object = nullptr;
    ~Released() {
        if (object != nullptr) {
            object->Release();
        }
    }
};

}  // namespace

std::string ChooseFolder(HWND owner, const std::string& caption, const std::string& start) {
    Released<IFileOpenDialog> dialog;
    // The dialog is the first thing here, other than a screen reader, that needs OLE.
    if (FAILED(CreateInProcessObject(CLSID_FileOpenDialog, IID_IFileOpenDialog,
                                     reinterpret_cast<void**>(&dialog.object)))) {
        return {};
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.object->GetOptions(&options);
    dialog.object->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog.object->SetTitle(SystemText(caption).c_str());
    Released<IShellItem> folder;
    if (!start.empty() &&
        SUCCEEDED(::SHCreateItemFromParsingName(SystemText(start).c_str(), nullptr, IID_IShellItem,
                                                reinterpret_cast<void**>(&folder.object)))) {
        dialog.object->SetFolder(folder.object);
    }
    if (FAILED(dialog.object->Show(owner))) {
        return {};
    }
    Released<IShellItem> chosen;
    if (FAILED(dialog.object->GetResult(&chosen.object))) {
        return {};
    }
    PWSTR path = nullptr;
    if (FAILED(chosen.object->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return {};
    }
    const std::string text = ProgramText(path);
    FreeTaskMemory(path);
    return text;
}

}  // namespace corvane
