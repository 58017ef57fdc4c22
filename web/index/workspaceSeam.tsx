// The workspace's home screen and main layout; AppRoot reaches them only through this file.
export { HomeScreen } from "@/workspace/home/HomeScreen";
export { MainLayout } from "@/workspace/layout/MainLayout";
