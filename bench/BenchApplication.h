// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows need an application object. The lookup figures share this executable and its
// main, so it is made on first use and kept until the process ends.
void ensureApplication();
