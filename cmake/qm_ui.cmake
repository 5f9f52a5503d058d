# The Qt 6 shell: filled in by the application shell work.
