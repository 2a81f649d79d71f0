#include "app/QuilloryApp.h"

#include "card/MainForm.h"

namespace quillory {

QuilloryApp::QuilloryApp(const QString& programFolder)
    : instance_(ProgramFolder(programFolder).instanceLock()), services_{
                                                                  ProgramFolder(programFolder),
                                                                  messages_, clock_, screen_,
                                                                  instance_}
{
}

QuilloryApp::~QuilloryApp() = default;

bool QuilloryApp::start()
{
    main_ = std::make_unique<MainForm>(state_, services_);
    return main_->load();
}

} // namespace quillory
