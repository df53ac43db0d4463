#pragma once
// The restore of the backups made before July 2008 on removable media: the
// archive copy whole on one medium, or cut into one piece per medium, each
// medium with its "Backup.info". The copy is brought into the per-user
// "Backup" folder (the pieces joined in their order) and merged into the
// archive as the restore window merges its copies.

#include <QString>

#include <functional>

class QWidget;

// "Ripristina da vecchi salvataggi ante luglio 2008".
void itmRipVecchio_Click(QWidget *padre, const std::function<void()> &riapplicaPreferenze);
