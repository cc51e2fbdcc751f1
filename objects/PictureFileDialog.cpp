/*
 * Asks the operator for one picture path through the prompt service and supplies the message for a
 * picture that will not open.
 */
#include "objects/PictureFileDialog.h"

#include "platform/ui/PromptService.h"

CString ChoosePictureFile() {
    FileDialogRequest request;
    request.filter = CString::FromUTF8(
        "所有图象文件(*.bmp,*.cur,*.gif,*.tga,*.jpg,*.jpeg,*.wmf,*.emf,*.pcx,*.png,*.psd)|"
        "*.bmp;*.cur;*.gif;*.tga;*.jpg;*.jpeg;*.wmf;*.emf;*.pcx;*.png;*.psd||");
    CStringArray paths;
    // A confirmed dialog that yields no path counts as cancelled.
    if (!Prompts().ChooseFiles(request, paths) || paths.GetSize() == 0)
        return CString();
    return paths[0];
}

CString PictureOpenFailedText() {
    return CString::FromUTF8("无法打开该图片");
}
