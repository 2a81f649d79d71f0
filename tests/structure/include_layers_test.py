#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check on small made-up source trees: each case one fault it must name, or a tree
it must pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_layers  # noqa: E402

# Each file the cases write, beside a Qt header folder with one widget and one Gui header.
BELOW = {"store/Book.h": "class Book final\n{\n};\n",
         "sync/Engine.h": "struct Engine\n{\n};\n",
         "widgets/Button.h": "class Button : public QObject\n{\n};\n",
         "app/App.h": "class App\n{\n};\n"}
CASES = [
    # (what, files, the problem named, or None for a tree that passes)
    ("an include of a lower floor", {"sync/Run.cpp": '#include "store/Book.h"\n'}, None),
    ("an include of a higher floor", {"sync/Run.cpp": '#include "app/App.h"\n'},
     "sync/Run.cpp: sync/ includes app/, which does not stand below it"),
    ("a class of a lower floor declared ahead", {"sync/Run.h": "class Book;\n"}, None),
    ("a class of the own folder declared ahead", {"app/Window.h": "class App;\n"}, None),
    ("a class of a higher floor declared ahead", {"shared/Services.h": "class App;\n"},
     "shared/Services.h: shared/ declares class App of app/, which does not stand below it"),
    ("a struct of the same floor declared ahead", {"widgets/Grid.h": "  struct Engine;\n"},
     "widgets/Grid.h: widgets/ declares class Engine of sync/, which does not stand below it"),
    ("a class Qt defines declared ahead", {"card/Card.h": "class QLabel;\n"}, None),
    ("a core folder including a window folder", {"shared/State.h": '#include "widgets/Button.h"\n'},
     "shared/State.h: shared/ includes widgets/ of quillory_gui, which quillory_core does not link"),
    ("the command line including a window folder", {"cli/Command.cpp": '#include "widgets/Button.h"\n'},
     "cli/Command.cpp: cli/ includes widgets/ of quillory_gui, which quillory_cli does not link"),
    ("the program reaching the command line", {"app/main.cpp": '#include "cli/CommandLine.h"\n'},
     None),
    ("a window reaching the command line", {"app/Windows.cpp": '#include "cli/CommandLine.h"\n'},
     "app/Windows.cpp: app/ includes cli/ of quillory_cli, which quillory_gui does not link"),
    ("a widget header in a core folder", {"store/Dialog.cpp": "#include <QWidget>\n"},
     "store/Dialog.cpp: store/ feeds quillory_core, which has no windows, but includes <QWidget>"),
    ("a widget header named by its module", {"cli/Out.cpp": "#include <QtWidgets/QWidget>\n"},
     "cli/Out.cpp: cli/ feeds quillory_cli, which has no windows, but includes "
     "<QtWidgets/QWidget>"),
    ("a widget class declared ahead in a core folder", {"system/Box.h": "class QWidget;\n"},
     "system/Box.h: system/ feeds quillory_core, which has no windows, but declares class "
     "QWidget"),
    ("a Gui header in a core folder", {"store/Colour.cpp": "#include <QColor>\n"}, None),
    ("a Gui header a widget module forwards to", {"store/Act.cpp": "#include <qaction.h>\n"},
     None),
    ("a widget header in a window folder", {"card/Card.cpp": "#include <QWidget>\n"}, None),
    ("SQLite outside the store", {"sync/Raw.cpp": "#include <sqlite3.h>\n"},
     "sync/Raw.cpp: includes sqlite3.h, which only store/ may use"),
    ("a folder on no floor", {"extra/Thing.h": "\n"}, "extra/Thing.h: its folder stands on no floor"),
    ("a folder feeding its own library", {"sync/CMakeLists.txt": "target_sources(quillory_core PRIVATE Run.cpp)\n"}, None),
    ("a folder feeding another library", {"sync/CMakeLists.txt": "target_sources(quillory_gui PRIVATE Run.cpp)\n"},
     "sync/CMakeLists.txt: feeds quillory_gui, not quillory_core alone"),
    ("a folder feeding two libraries",
     {"output/CMakeLists.txt": "target_sources(quillory_gui PRIVATE A.cpp)\n"
                               "target_sources(quillory_core PRIVATE B.cpp)\n"},
     "output/CMakeLists.txt: feeds quillory_core, quillory_gui, not quillory_gui alone"),
]


class IncludeLayersTest(unittest.TestCase):
    def test_cases(self):
        for what, files, problem in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                src = pathlib.Path(root, "src")
                qt = pathlib.Path(root, "qt")
                for name, text in {**BELOW, **files}.items():
                    (src / name).parent.mkdir(parents=True, exist_ok=True)
                    (src / name).write_text(text, encoding="utf-8")
                for header in ["QtWidgets/QWidget", "QtWidgets/qaction.h", "QtGui/QColor",
                               "QtGui/qaction.h"]:
                    (qt / header).parent.mkdir(parents=True, exist_ok=True)
                    (qt / header).write_text("\n", encoding="utf-8")
                found = include_layers.wrong_includes(src, qt) + include_layers.wrong_libraries(src)
                self.assertEqual(found, [problem] if problem else [])


if __name__ == "__main__":
    unittest.main()
